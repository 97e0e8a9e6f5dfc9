// Rewriting a field's type into its target form (every lifetime `'tw`) and its source form
// (every lifetime `'tw_inner`, borrowing parameters replaced by their substitutes).
#pragma once

#include <string_view>

#include "param_env.h"
#include "syntax/cst.h"

namespace tw {

// A lifetime from its full text ("'tw"), both tokens at the call site.
Node custom_lt(std::string_view text);

// A copy of `type` with every lifetime replaced by `lifetime`.
Node replace_lifetime(const Node& type, Node lifetime);

// Also every bare identifier that names a borrowing parameter replaced by its substitute.
Node replace_lifetime_and_type(const Node& type, Node lifetime, const ParamEnv& env);

// Every lifetime named `name` (without its apostrophe) in `node` becomes a copy of `lifetime`.
void rename_lifetime(Node& node, std::string_view name, const Node& lifetime);

}  // namespace tw
