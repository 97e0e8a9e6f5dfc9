// The derive's entry: parse the whole input as a derive input, then generate.
#include "entry.h"

#include "derive.h"
#include "syntax/parse.h"

namespace tw {

TokenStream tw_derive(const TokenStream& input, const SpanJoiner& joiner, TextArena& arena) {
  // The tree has an arena of its own, dropped before the answer is written out: the impl's
  // tokens are copies that refer to the input's texts and to `arena`'s, never to the tree.
  TextArena tree_arena;
  Tree tree(tree_arena);
  Error error;
  if (!parse_all(input, parse_derive_input, joiner, tree_arena, &tree, &error)) {
    return to_compile_error(error, arena);
  }
  return tw_derive_impl(*tree.root(), joiner, arena);
}

}  // namespace tw
