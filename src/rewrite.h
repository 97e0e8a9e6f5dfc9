// Writing a field's type in its target form (every lifetime `'tw`) and its source form (every
// lifetime `'tw_inner`, borrowing parameters replaced by their substitutes).
#pragma once

#include <string_view>

#include "param_env.h"
#include "syntax/cst.h"

namespace tw {

// A lifetime the derive writes, from its full text ("'tw"): its apostrophe and name, both at
// the call site. A plain value: making one allocates nothing.
struct MadeLifetime {
  Token tokens[2];

  operator TokenSlice() const { return TokenSlice(tokens, 2); }
};
MadeLifetime custom_lt(std::string_view text);

// Appends the tokens of `type` with every lifetime replaced by `lifetime`, and with `env` also
// every bare identifier that names a borrowing parameter replaced by its substitute. The
// generator writes each field's type in both forms, straight from the input's tree.
void print_replaced(const Node& type, TokenSlice lifetime, const ParamEnv* env, TokenStream& out);

// Appends the tokens of `node` with every lifetime named `name` (without its apostrophe)
// written as `lifetime`.
void print_renamed(const Node& node, std::string_view name, TokenSlice lifetime, TokenStream& out);

}  // namespace tw
