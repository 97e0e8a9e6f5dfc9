// Hashed indexes over lists of names.
#include "param_env.h"

namespace tw {

namespace {

class TokenList : public NameList {
 public:
  explicit TokenList(const TokenStream& tokens) : tokens_(tokens) {}
  size_t name_count() const override { return tokens_.size(); }
  const Token& name_at(size_t position) const override { return tokens_[position]; }

 private:
  const TokenStream& tokens_;
};

// Lists this short are searched in place.
constexpr size_t kSearchedInPlace = 8;

// FNV-1a over the name's bytes, its rawness mixed in first.
uint32_t name_hash(const Token& name) {
  uint32_t h = 2166136261u ^ (name.raw ? 1u : 0u);
  for (size_t i = 0; i < name.text.size(); ++i) {
    h ^= uint8_t(name.text[i]);
    h *= 16777619u;
  }
  return h;
}

}  // namespace

void NameIndex::rebuild(const NameList& list) {
  const size_t n = list.name_count();
  size_t size = 16;
  while (size < 2 * n)
    size *= 2;
  slots_.clear();
  slots_.resize(size);
  const size_t mask = size - 1;
  for (size_t i = 0; i < n; ++i) {
    const Token& name = list.name_at(i);
    size_t s = name_hash(name) & mask;
    while (slots_[s] != 0 && !ident_equal(list.name_at(slots_[s] - 1), name))
      s = (s + 1) & mask;
    // A slot holding the same name holds its first position, which stays.
    if (slots_[s] == 0) slots_[s] = uint32_t(i + 1);
  }
  indexed_ = n;
}

size_t NameIndex::find(const NameList& list, const Token& name) {
  const size_t n = list.name_count();
  if (n <= kSearchedInPlace) {
    for (size_t i = 0; i < n; ++i) {
      if (ident_equal(list.name_at(i), name)) return i;
    }
    return kNoPosition;
  }
  if (indexed_ != n) rebuild(list);
  const size_t mask = slots_.size() - 1;
  for (size_t s = name_hash(name) & mask; slots_[s] != 0; s = (s + 1) & mask) {
    const size_t at = slots_[s] - 1;
    if (ident_equal(list.name_at(at), name)) return at;
  }
  return kNoPosition;
}

void drop_repeated_names(TokenStream* names) {
  // Most types list no names.
  if (names->size() < 2) return;
  const TokenList list(*names);
  NameIndex index;
  // A name is repeated where its first position is an earlier one.
  FlatList<uint8_t> repeated;
  repeated.resize(names->size());
  for (size_t i = 0; i < names->size(); ++i)
    repeated[i] = index.find(list, (*names)[i]) != i;
  size_t kept = 0;
  for (size_t i = 0; i < names->size(); ++i) {
    if (repeated[i]) continue;
    if (kept != i) (*names)[kept] = (*names)[i];
    ++kept;
  }
  while (names->size() > kept)
    names->pop_back();
}

}  // namespace tw
