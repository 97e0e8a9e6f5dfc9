// The derive's entry: parse the whole input as a derive input, then generate.
#include "entry.h"

#include "derive.h"
#include "syntax/parse.h"

namespace tw {

TokenStream tw_derive(const TokenStream& input, const SpanJoiner& joiner, TextArena& arena) {
  Node derive_input;
  Error error;
  if (!parse_all(input, parse_derive_input, joiner, arena, &derive_input, &error)) {
    return to_compile_error(error, arena);
  }
  return tw_derive_impl(derive_input, joiner, arena);
}

}  // namespace tw
