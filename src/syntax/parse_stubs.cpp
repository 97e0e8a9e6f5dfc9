// Temporary weak placeholders while the grammar files are written; each real definition
// replaces its placeholder at link time. This file goes away once all productions exist.
#include "syntax/parse.h"

namespace tw {

#define TW_STUB(name)                                                       \
  __attribute__((weak)) bool name(Parser& p, Node& out) {                   \
    (void)out;                                                              \
    return p.fail(#name " is not written yet");                             \
  }
TW_STUB(parse_type)
TW_STUB(parse_type_no_bounds)
TW_STUB(parse_generic_args)
TW_STUB(parse_bounds)
TW_STUB(parse_generics)
TW_STUB(parse_where_clause)
TW_STUB(parse_where_predicate)
TW_STUB(parse_type_param)
TW_STUB(parse_for_lifetimes)
TW_STUB(parse_outer_attrs)
TW_STUB(parse_inner_attrs)
TW_STUB(parse_visibility)
TW_STUB(parse_derive_input)
TW_STUB(parse_item)
TW_STUB(parse_expr)
TW_STUB(parse_expr_no_struct)
TW_STUB(parse_block)
TW_STUB(parse_pattern)
TW_STUB(parse_pattern_no_alt)
TW_STUB(parse_const_arg)
#undef TW_STUB

__attribute__((weak)) bool parse_path(Parser& p, PathStyle style, Node& out) {
  (void)style;
  (void)out;
  return p.fail("parse_path is not written yet");
}

__attribute__((weak)) bool peek_item(const Parser& p) {
  (void)p;
  return false;
}

}  // namespace tw
