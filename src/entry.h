// The derive as the C ABI calls it.
#pragma once

#include "syntax/token.h"

namespace tw {

// One use of the derive: the tokens of one type definition in, the tokens of its impl (or of its
// rendered errors) out. `joiner` joins the compiler's spans where it can.
// Texts the derive makes up live in `arena`; its syntax tree is gone when it returns.
TokenStream tw_derive(const TokenStream& input, const SpanJoiner& joiner, TextArena& arena);
// The same, taking the input's tokens: they are released once parsed, before the impl is written
// (the tree holds copies, and the impl's texts point where the input's did).
TokenStream tw_derive(TokenStream&& input, const SpanJoiner& joiner, TextArena& arena);

}  // namespace tw
