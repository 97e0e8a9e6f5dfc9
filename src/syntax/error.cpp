// Rendering an error value as compile-error invocations.
#include "syntax/parse.h"
#include "syntax/quote.h"

namespace tw {

TokenStream to_compile_error(const Error& error, TextArena& arena) {
  TokenStream out;
  for (const Message& m : error.messages) {
    // Resolved as the derive's own tokens, so that `::core` resolves in crates of every edition
    // (in a 2015 crate, a path at the input's own span starts at that crate's root), and located
    // at the message's start and end: spans of one resolution, which the compiler joins.
    const Span start = Span::located_at(m.start);
    const Span end = Span::located_at(m.end);
    TokenStream text{make_string_literal(arena.copy(m.text), end)};
    quote<"::core::compile_error!">(out, start);
    quote<"{$text}">(out, {{"text", text}}, end);
  }
  return out;
}

}  // namespace tw
