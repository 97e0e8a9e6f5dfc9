// The derive's entry: parse the whole input as a derive input, then generate.
#include "entry.h"

#include "derive.h"
#include "syntax/parse.h"

namespace tw {

namespace {

// `release`, when given, is `input`, dropped once parsed.
TokenStream derive(const TokenStream& input, TokenStream* release, const SpanJoiner& joiner,
                   TextArena& arena) {
  // The tree has an arena of its own, dropped before the answer is written out: the impl's
  // tokens are copies that refer to the input's texts and to `arena`'s, never to the tree.
  TextArena tree_arena;
  Tree tree(tree_arena);
  Error error;
  if (!parse_all(input, parse_derive_input, joiner, tree_arena, &tree, &error)) {
    return to_compile_error(error, arena);
  }
  if (release != nullptr) TokenStream().swap(*release);
  return tw_derive_impl(*tree.root(), joiner, arena);
}

}  // namespace

TokenStream tw_derive(const TokenStream& input, const SpanJoiner& joiner, TextArena& arena) {
  return derive(input, nullptr, joiner, arena);
}

TokenStream tw_derive(TokenStream&& input, const SpanJoiner& joiner, TextArena& arena) {
  return derive(input, &input, joiner, arena);
}

}  // namespace tw
