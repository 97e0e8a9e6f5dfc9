// The walk over type syntax. It reaches every lifetime and every type written as a path,
// wherever it stands (expressions, bounds, binders and items inside the type included), and
// never enter tokens kept as given (a macro invocation's body, an unparsed run). Which kinds are
// entered comes from the node list in cst.h.
#pragma once

#include "syntax/cst.h"

namespace tw {

// The visiting walk. Hooks default to "go on".
class Visitor {
 public:
  virtual ~Visitor() = default;
  virtual void visit_lifetime(const Node& lifetime) { (void)lifetime; }
  // Called for every TypePath before the walk enters it; call `visit_children` to descend into
  // the qualified self and the generic arguments.
  virtual void visit_type_path(const Node& type);
};

void visit(Visitor& v, const Node& node);
void visit_children(Visitor& v, const Node& node);

// A type path that is one identifier alone: no qualified self, no leading `::`, one segment
// without generic arguments. Returns that identifier, or null.
const Token* bare_identifier(const Node& type_path);
// The same test on a Path node.
const Token* path_ident(const Node& path);

// The identifier a type path starts with when it has neither a qualified self nor a leading
// `::` (`T` in `T`, `T::Item` and `T<U>`), or null.
const Token* first_segment_ident(const Node& type_path);

// A bound's trait bound, looked for through parentheses, when it carries the `?` modifier
// (`?Sized`); null for every other bound.
const Node* maybe_trait_bound(const Node& bound);

}  // namespace tw
