// Rust source text to the token model, as the compiler hands tokens to a procedural macro:
// comments and whitespace dropped, doc comments turned into `doc` attributes, lifetimes split
// into an apostrophe and an identifier. Used by the expander and the tests; the proc-macro build
// gets its tokens from the compiler instead.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/token_text.h"
#include "syntax/token.h"

namespace tw {

struct LexError {
  uint32_t line = 0;
  uint32_t column = 0;  // in characters, 1-based
  std::string message;
};

// Appends the tokens of `source` to `out`. On bad input returns false with `error` set; `out`
// then holds whatever was read before the error.
// Token texts are slices of a copy of `source` kept in `arena`, which must outlive them.
bool lex(std::string_view source, TextArena& arena, TokenStream* out, LexError* error);

}  // namespace tw
