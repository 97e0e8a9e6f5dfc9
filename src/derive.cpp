// The generator: analysis, then the choice of impl.
#include "derive.h"

#include "analysis.h"
#include "generate.h"

namespace tw {

TokenStream tw_derive_impl(const Node& input, const SpanJoiner& joiner, TextArena& arena) {
  Analysis a;
  TokenStream error;
  if (!analyse(input, joiner, arena, &a, &error)) return error;
  if (a.lifetime_count == 0 && !a.any_borrow) return plain_impl(a);
  return borrowing_impl(std::move(a), joiner, arena);
}

}  // namespace tw
