// Writing the two impls from the analysis.
#pragma once

#include <vector>

#include "analysis.h"
#include "syntax/token.h"

namespace tw {

// For a type that borrows nothing: copied (`*this`) or cloned.
TokenStream plain_impl(const Analysis& a);

// For a type with a lifetime or borrowing parameters: rebuilt field by field. Refuses several
// lifetime parameters.
TokenStream borrowing_impl(Analysis a, const SpanJoiner& joiner);

// The match arms of the borrowing impl; appends the predicates the fields need.
TokenStream borrowing_match_body(const std::vector<VariantEntry>& listing, const ParamEnv& env,
                                 std::vector<TokenStream>& bounds, const SpanJoiner& joiner);

// One field's value expression; may append one predicate.
TokenStream field_conversion(const Node& field, size_t index, const ParamEnv& env,
                             std::vector<TokenStream>& bounds);

// The impl's parameter declarations (type records and const parameters, in the input's order)
// and the argument list naming them, with `names` standing for the type parameters.
TokenStream impl_params(const Analysis& a);
TokenStream type_args(const Analysis& a, const std::vector<Token>& names);

}  // namespace tw
