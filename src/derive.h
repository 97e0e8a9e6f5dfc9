// The derive: from a parsed input to the impl, or to the rendered error.
#pragma once

#include "syntax/cst.h"
#include "syntax/token.h"

namespace tw {

// The generator over a parsed derive input; user errors come back rendered.
TokenStream tw_derive_impl(const Node& input, const SpanJoiner& joiner, TextArena& arena);

}  // namespace tw
