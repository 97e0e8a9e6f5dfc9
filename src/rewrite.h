// Rewriting a field's type into its target form (every lifetime `'tw`) and its source form
// (every lifetime `'tw_inner`, borrowing parameters replaced by their substitutes).
#pragma once

#include <string_view>

#include "param_env.h"
#include "syntax/cst.h"

namespace tw {

// A lifetime from its full text ("'tw"), both tokens at the call site.
// Standing alone, with no arena: what it is assigned to copies it.
Node custom_lt(std::string_view text);

// A copy of `type` with every lifetime replaced by `lifetime`.
Node replace_lifetime(const Node& type, Node lifetime);

// Also every bare identifier that names a borrowing parameter replaced by its substitute.
Node replace_lifetime_and_type(const Node& type, Node lifetime, const ParamEnv& env);

// Appends the tokens of `print(replace_lifetime(type, lifetime))`, or with `env` those of
// `print(replace_lifetime_and_type(type, lifetime, *env))`, without building the copy: the
// generator writes each field's type in both forms, and copying the tree for each was most of
// its work.
void print_replaced(const Node& type, const Node& lifetime, const ParamEnv* env, TokenStream& out);

// Every lifetime named `name` (without its apostrophe) in `node` becomes a copy of `lifetime`.
void rename_lifetime(Node& node, std::string_view name, const Node& lifetime);

}  // namespace tw
