// Readers of an attribute's arguments. Each read takes the tokens inside the attribute's one
// delimited group (`#[path(ARGS)]`), must consume all of them, and fails as a value.
// Groups without delimiters (macro fragments) are looked through.
#pragma once

#include "syntax/cst.h"
#include "syntax/token.h"

namespace tw {

// The tokens inside the attribute's delimited arguments; false for `#[path]` and
// `#[path = value]`.
bool attr_args(const Node& attr, TokenSlice* args);

// ARGS is exactly one identifier (a keyword is not one, nor is `_`; a raw identifier is).
bool read_ident(TokenSlice args, Token* ident);

// Identifiers (as for read_ident) separated by commas; empty allowed, one trailing comma allowed.
bool read_ident_list(TokenSlice contents, TokenStream* idents);

// The attribute's path when it is one identifier (`tarnwick` in `#[tarnwick(..)]`), else null.
const Token* attr_path_ident(const Node& attr);

// How an attribute's arguments are written, for telling what the derive does not read.
enum class ArgsShape : uint8_t {
  None,   // `#[path]`, `#[path = value]`, `#[path()]`
  Word,   // one identifier (keywords and raw identifiers included)
  Call,   // an identifier and then one delimited group: `word(..)`
  Other,  // anything else: `word = value`, several arguments, a literal, a longer path
};
// `first` is the arguments' first token tree, for every shape but None; for Call, `call_args`
// holds the group's contents.
ArgsShape args_shape(const Node& attr, Token* first, TokenSlice* call_args);

// The span of the whole attribute, from its `#` to its closing `]` where spans can be joined,
// else the span of its `#`.
Span attr_span(const Node& attr, const SpanJoiner& joiner);

}  // namespace tw
