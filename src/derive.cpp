// The generator: analysis, then the choice of impl.
#include "derive.h"

#include "analysis.h"
#include "generate.h"
#include "mistakes.h"

namespace tw {

TokenStream tw_derive_impl(const Node& input, const SpanJoiner& joiner, TextArena& arena) {
  Analysis a;
  TokenStream error;
  if (!analyse(input, joiner, arena, &a, &error)) return error;
  // An error is the whole answer (several lifetimes are refused by the borrowing branch).
  if (a.lifetime_count > 1) return borrowing_impl(std::move(a), joiner, arena);
  FlatList<Finding> findings = find_mistakes(input, a);
  Token name = a.name;
  TokenStream out = a.lifetime_count == 0 && !a.any_borrow
                        ? plain_impl(a)
                        : borrowing_impl(std::move(a), joiner, arena);
  append_warnings(findings, name, arena, out);
  return out;
}

}  // namespace tw
