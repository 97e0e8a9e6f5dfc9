// A path parsed into a node the caller holds. Types and macro invocations wrap the path in a node
// of their own once they see what follows it; parsing it in place spares a holder node per path.
#pragma once

#include "syntax/parse.h"

namespace tw {

// Path, in the given style, into `path` (which it replaces).
bool parse_path_node(Parser& p, PathStyle style, Node& path);

}  // namespace tw
