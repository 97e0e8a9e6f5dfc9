// The parameter environment: for each type parameter of the input, the substitute name that
// stands for it in the source type, present exactly for the borrowing parameters.
#pragma once

#include <cstddef>
#include <cstdint>

#include "syntax/token.h"

namespace tw {

// Identifiers are the same name when their texts and rawness are.
TW_HOT bool ident_equal(const Token& a, const Token& b) {
  return a.raw == b.raw && a.text == b.text;
}

// A list of names read by position, which the index below hashes without copying them.
class NameList {
 public:
  virtual size_t name_count() const = 0;
  virtual const Token& name_at(size_t position) const = 0;

 protected:
  ~NameList() = default;
};

inline constexpr size_t kNoPosition = SIZE_MAX;

// A list's positions hashed by name: open addressing over a power-of-two table at most half
// full, of positions + 1 (0 is an empty slot), so a lookup reads a slot or two however long the
// list is. A list of a few names is searched in place instead, which costs less than a hash.
class NameIndex {
 public:
  // The first position of `list` that holds `name`, or kNoPosition. The list may have grown
  // since the last lookup (names are only ever added at its end); it is indexed again then.
  size_t find(const NameList& list, const Token& name);

 private:
  void rebuild(const NameList& list);

  FlatList<uint32_t> slots_;
  size_t indexed_ = 0;  // how many of the list's names the slots hold
};

// Keeps the first of each name, in order; O(n).
void drop_repeated_names(TokenStream* names);

// A set of identifiers with constant-time lookup, so large parameter lists stay linear overall.
class NameSet : private NameList {
 public:
  void insert(const Token& name) { names_.push_back(name); }
  bool contains(const Token& name) const { return index_.find(*this, name) != kNoPosition; }

 private:
  size_t name_count() const override { return names_.size(); }
  const Token& name_at(size_t position) const override { return names_[position]; }

  TokenStream names_;
  mutable NameIndex index_;  // names_ by name, brought up to date by a lookup
};

struct EnvEntry {
  Token name;
  bool has_substitute = false;
  Token substitute;
};

// Looked up by name only, so the order of entries never shows in any output.
class ParamEnv : private NameList {
 public:
  void add(const EnvEntry& e) { entries_.push_back(e); }
  void reserve(size_t n) { entries_.reserve(n); }
  const FlatList<EnvEntry>& entries() const { return entries_; }

  // The entry for an identifier (the first added, for a name added twice), or null.
  const EnvEntry* find(const Token& ident) const {
    size_t at = index_.find(*this, ident);
    return at == kNoPosition ? nullptr : &entries_[at];
  }

 private:
  size_t name_count() const override { return entries_.size(); }
  const Token& name_at(size_t position) const override { return entries_[position].name; }

  FlatList<EnvEntry> entries_;
  mutable NameIndex index_;  // entries_ by name, brought up to date by a lookup
};

}  // namespace tw
