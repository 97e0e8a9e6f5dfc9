// A generator of valid struct, enum and union definitions, steered by fuzz bytes: random
// generics, attributes, every kind of type, expressions in array lengths and const arguments,
// patterns and items inside block expressions, and groups without delimiters as declarative
// macros leave them. Tokens are built directly, with the spacing the compiler would give them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "syntax/token.h"

namespace tw::fuzz {

// Choices read off the fuzz bytes. Once they run out every choice is 0, and choice 0 is always
// the simplest form, so generation ends.
class ByteSource {
 public:
  ByteSource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  // A number below `n` (n > 0).
  uint32_t below(uint32_t n);
  // True about once in `n` (never once the bytes are used up).
  bool one_in(uint32_t n) { return n > 1 && below(n) == n - 1; }
  bool exhausted() const { return pos_ >= size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// One definition; the same bytes always give the same tokens. Every token's span is the host
// span of its own index, as the bridge numbers the compiler's tokens. With `as_text` there are
// no groups without delimiters (parentheses stand in, or nothing), so that the flat form is Rust
// text a compiler can check the generator against.
// The tokens' texts are kept in `text`.
TokenStream generate_definition(ByteSource& src, TextArena& text, bool as_text = false);

}  // namespace tw::fuzz
