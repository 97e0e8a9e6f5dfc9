// Rendering an error value as compile-error invocations.
#include "syntax/parse.h"
#include "syntax/quote.h"

namespace tw {

TokenStream to_compile_error(const Error& error, TextArena& arena) {
  TokenStream out;
  for (const Message& m : error.messages) {
    TokenStream text{make_string_literal(arena.copy(m.text), m.end)};
    quote<"::core::compile_error!">(out, m.start);
    quote<"{$text}">(out, {{"text", text}}, m.end);
  }
  return out;
}

}  // namespace tw
