// The parameter environment: for each type parameter of the input, the substitute name that
// stands for it in the source type, present exactly for the borrowing parameters.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "syntax/token.h"

namespace tw {

// Identifiers compare by their text and rawness.
inline bool ident_less(const Token& a, const Token& b) {
  return a.raw != b.raw ? a.raw < b.raw : a.text < b.text;
}
inline bool ident_equal(const Token& a, const Token& b) {
  return a.raw == b.raw && a.text == b.text;
}

// A set of identifiers with logarithmic lookup, so large parameter lists stay linear overall.
class NameSet {
 public:
  void insert(const Token& name) {
    names_.push_back(name);
    sorted_ = false;
  }
  bool contains(const Token& name) const {
    sort();
    auto it = std::lower_bound(names_.begin(), names_.end(), name, ident_less);
    return it != names_.end() && ident_equal(*it, name);
  }

 private:
  void sort() const {
    if (sorted_) return;
    std::sort(names_.begin(), names_.end(), ident_less);
    sorted_ = true;
  }
  mutable std::vector<Token> names_;
  mutable bool sorted_ = true;
};

struct EnvEntry {
  Token name;
  bool has_substitute = false;
  Token substitute;
};

// Looked up by name only, so the order of entries never shows in any output.
class ParamEnv {
 public:
  void add(EnvEntry e) {
    entries_.push_back(std::move(e));
    index_.clear();
  }
  const std::vector<EnvEntry>& entries() const { return entries_; }

  // The entry for an identifier, or null.
  const EnvEntry* find(const Token& ident) const {
    if (index_.size() != entries_.size()) build_index();
    auto it = std::lower_bound(
        index_.begin(), index_.end(), ident,
        [this](uint32_t i, const Token& t) { return ident_less(entries_[i].name, t); });
    if (it == index_.end() || !ident_equal(entries_[*it].name, ident)) return nullptr;
    return &entries_[*it];
  }

 private:
  void build_index() const {
    index_.resize(entries_.size());
    for (uint32_t i = 0; i < index_.size(); ++i)
      index_[i] = i;
    std::stable_sort(index_.begin(), index_.end(), [this](uint32_t a, uint32_t b) {
      return ident_less(entries_[a].name, entries_[b].name);
    });
  }
  std::vector<EnvEntry> entries_;
  mutable std::vector<uint32_t> index_;  // entries_ by name, built on first lookup
};

}  // namespace tw
