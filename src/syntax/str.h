// The engine's view of bytes it does not own: a pointer and a length, read in place.
//
// Not std::string_view: in C++20 its header alone is about a sixth of the engine's compile at
// -O0, and its members are calls there, where these are inline. Anything with `data()` and
// `size()` (std::string, std::string_view) converts to one, and one converts explicitly to
// them; support/str_std.h has the rest of what tools and tests need.
#pragma once

#include <cstddef>

#include "syntax/compiler.h"

namespace tw {

class Str {
 public:
  static constexpr size_t npos = ~size_t(0);

  TW_HOT constexpr Str() {}
  TW_HOT constexpr Str(const char* p, size_t n) : p_(p), n_(n) {}
  // A NUL-terminated string, measured: a literal's length is folded where the value is a
  // constant.
  TW_HOT constexpr Str(const char* s) : p_(s), n_(measure(s)) {}
  template <typename S>
  requires requires(const S& s) {
    s.data();
    s.size();
  }
  TW_HOT constexpr Str(const S& s) : p_(s.data()), n_(size_t(s.size())) {}

  // Made explicitly into anything made of a pointer and a length: `std::string(s)`.
  template <typename V>
  requires requires(const char* p, size_t n) { V(p, n); }
  constexpr explicit operator V() const { return V(p_, n_); }

  TW_HOT constexpr const char* data() const { return p_; }
  TW_HOT constexpr size_t size() const { return n_; }
  TW_HOT constexpr bool empty() const { return n_ == 0; }
  TW_HOT constexpr char operator[](size_t i) const { return p_[i]; }
  TW_HOT constexpr char front() const { return p_[0]; }
  TW_HOT constexpr char back() const { return p_[n_ - 1]; }
  TW_HOT constexpr const char* begin() const { return p_; }
  TW_HOT constexpr const char* end() const { return p_ + n_; }
  // The bytes from `pos` (at most the size), at most `n` of them.
  constexpr Str substr(size_t pos, size_t n = npos) const {
    if (pos > n_) pos = n_;
    return Str(p_ + pos, n < n_ - pos ? n : n_ - pos);
  }
  // The first `c` at or after `pos`, or npos.
  constexpr size_t find(char c, size_t pos = 0) const {
    for (size_t i = pos; i < n_; ++i) {
      if (p_[i] == c) return i;
    }
    return npos;
  }

 private:
  static constexpr size_t measure(const char* s) {
    size_t n = 0;
    while (s[n] != '\0')
      ++n;
    return n;
  }

  const char* p_ = nullptr;
  size_t n_ = 0;
};

// Two runs with the same bytes, in a plain loop.
TW_HOT constexpr bool same_bytes(const char* p, size_t n, const char* q, size_t m) {
  if (n != m) return false;
  for (size_t i = 0; i < n; ++i) {
    if (p[i] != q[i]) return false;
  }
  return true;
}

TW_HOT constexpr bool operator==(Str a, Str b) {
  return same_bytes(a.data(), a.size(), b.data(), b.size());
}

}  // namespace tw
