// Sorted and hashed indexes over lists of names.
#include "param_env.h"

namespace tw {

namespace {

// Merges the sorted runs from[lo, mid) and from[mid, hi) into to[lo, hi); on equal names the left
// run goes first, which keeps the sort stable.
void merge_runs(const NameList& list, const size_t* from, size_t* to, size_t lo, size_t mid,
                size_t hi) {
  size_t a = lo;
  size_t b = mid;
  for (size_t k = lo; k < hi; ++k) {
    bool take_right =
        b < hi && (a >= mid || ident_less(list.name_at(from[b]), list.name_at(from[a])));
    to[k] = take_right ? from[b++] : from[a++];
  }
}

class TokenList : public NameList {
 public:
  explicit TokenList(const TokenStream& tokens) : tokens_(tokens) {}
  size_t name_count() const override { return tokens_.size(); }
  const Token& name_at(size_t position) const override { return tokens_[position]; }

 private:
  const TokenStream& tokens_;
};

}  // namespace

void sort_by_name(const NameList& list, FlatList<size_t>* order) {
  size_t n = list.name_count();
  order->clear();
  FlatList<size_t> other;
  for (size_t i = 0; i < n; ++i) {
    order->push_back(i);
    other.push_back(i);
  }
  // Bottom-up merge sort: log2(n) passes, each merging neighbouring runs into the other buffer.
  size_t* from = order->data();
  size_t* to = other.data();
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      size_t mid = n - lo < width ? n : lo + width;
      size_t hi = n - mid < width ? n : mid + width;
      merge_runs(list, from, to, lo, mid, hi);
    }
    size_t* done = to;
    to = from;
    from = done;
  }
  if (from != order->data()) {
    for (size_t i = 0; i < n; ++i)
      (*order)[i] = other[i];
  }
}

namespace {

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
  FlatList<size_t> order;
  sort_by_name(TokenList(*names), &order);
  // In name order, equal names are neighbours and the first written comes first.
  FlatList<size_t> repeated;
  for (size_t k = 0; k < order.size(); ++k)
    repeated.push_back(0);
  for (size_t k = 1; k < order.size(); ++k) {
    if (ident_equal((*names)[order[k - 1]], (*names)[order[k]])) repeated[order[k]] = 1;
  }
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
