// Tokens as text: the flat printing form, a literal's source text and string escaping. For the
// lexer, the expander, the tests and the tools; the derive itself never writes tokens as text
// (the compiler does), so the proc-macro build leaves this out with the lexer.
#pragma once

#include <string>
#include <string_view>

#include "support/str_std.h"
#include "syntax/token.h"

namespace tw {

// The same token to a reader of the text: kind, name (and whether raw), punctuation character,
// literal text, delimiter and group length; spacing, spans and origins aside.
bool same_spelling(const Token& a, const Token& b);

// A literal's source text (quotes and escapes a lit_value string).
std::string literal_text(const Token& t);
// Rust-style escaping of a string literal's contents, as `str::escape_debug` writes it.
std::string escape_string(std::string_view value);
// `value` as the source text of a string literal: quoted, its contents escaped.
std::string quoted_string(std::string_view value);

// The flat printing form: tokens separated by one space, joint punctuation glued to following
// punctuation, lifetimes glued, groups as `( a , b )`, groups without delimiters transparent.
std::string to_flat(const TokenStream& ts);

}  // namespace tw
