// The expander: finds every struct, enum and union of a Rust file that derives TarnWick and runs
// the derive on it, as the compiler would.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/token_text.h"
#include "syntax/token.h"

namespace tw {

struct Expansion {
  std::string item_name;
  uint32_t line = 0;   // of its `struct`, `enum` or `union` keyword, past attributes and docs
  TokenStream output;  // the derive's answer
};

struct ExpandResult {
  // The source's tokens and what the derive made up: the outputs' texts point into it.
  TextArena text;
  bool ok = false;
  std::string error;  // "line:col: message" when the file cannot be read as tokens
  std::vector<Expansion> expansions;
};

// One item's tokens as the compiler hands them to the derive: the item with the attribute that
// names TarnWick removed.
struct DeriveInput {
  std::string item_name;
  uint32_t line = 0;  // of its `struct`, `enum` or `union` keyword
  TokenStream tokens;
};

// The derive inputs of a lexed file: its top-level items and the items of inline modules, in
// source order, each struct, enum and union that carries a `#[derive(..)]` naming TarnWick. The
// inputs' texts are those of `ts`.
std::vector<DeriveInput> derive_inputs(const TokenStream& ts);

// Lexes `source`, walks its top-level items and the items of inline modules in source order,
// and runs the derive on each item that carries a `#[derive(..)]` naming TarnWick (with that
// attribute removed).
ExpandResult expand_source(std::string_view source);

// A compile error the derive answered with: its message and where it points.
struct RenderedError {
  std::string message;
  Span span;
};
// The messages when `output` is made only of compile-error invocations.
bool output_errors(const TokenStream& output, std::vector<RenderedError>* errors);

// Rust source text for tokens, broken into lines and indented by braces.
std::string format_tokens(const TokenStream& ts);

// Every token in flat form followed by its span: `@L:C` for a source position, `@~L:C` for one
// resolved at the call site but located there, `@^L:C` for one located at the call site but
// resolved as there; call-site tokens are left bare.
std::string to_flat_with_spans(const TokenStream& ts);

}  // namespace tw
