// Writing the two impls from the analysis.
#pragma once

#include "analysis.h"
#include "mistakes.h"
#include "syntax/quote.h"
#include "syntax/token.h"
#include "visitor.h"

namespace tw {

// For a type that borrows nothing: copied (`*this`) or cloned.
TokenStream plain_impl(const Analysis& a);

// For a type with a lifetime or borrowing parameters: rebuilt field by field. Refuses several
// lifetime parameters.
TokenStream borrowing_impl(Analysis a, const SpanJoiner& joiner, TextArena& arena);

// Each finding as a warning the compiler shows at the mistake, all in one item
// (`const _: () = { .. };`) appended to `out`; nothing when there are none. `type_name` is the
// input's name, which some messages quote.
void append_warnings(const FlatList<Finding>& findings, const Token& type_name, TextArena& arena,
                     TokenStream& out);

// How the borrowing impl converts a field, worked out once for its predicate and its arm.
struct FieldPlan {
  const Node* type = nullptr;  // the field's type
  Span type_span;              // the type's, found once for the pattern and the arm
  bool cloned = false;         // `#[tarnwick(clone)]`
  TypeFlags flags;             // of its type, when not cloned

  // Converted through the type's `TarnWick` impl (else cloned or copied).
  bool called() const { return !cloned && (flags.type_param || flags.lifetime); }
  // Its conversion needs a where-clause predicate.
  bool needs_predicate() const { return !cloned && flags.type_param; }
};

// One plan per field of the listing, variant by variant.
FlatList<FieldPlan> plan_fields(const FlatList<VariantEntry>& listing, const ParamEnv& env,
                                const SpanJoiner& joiner);

// The predicates the fields of the borrowing impl need, each followed by `,`, appended to `out`.
void field_predicates(const FlatList<FieldPlan>& plans, const ParamEnv& env, TokenStream& out);

// What the input's definition requires, as the borrowing impl asks it, each followed by `,`:
// for each bounded type parameter its bounds of the source's parameters, then each
// where-clause predicate of the implementing type and of the source.
void carried_predicates(const Analysis& a, TokenStream& out);
// At least the tokens that the where clause's copies take.
size_t carried_where_size(const Analysis& a);

// The match arms of the borrowing impl, appended to `out`.
void borrowing_match_body(const FlatList<VariantEntry>& listing, const FlatList<FieldPlan>& plans,
                          const ParamEnv& env, const SpanJoiner& joiner, TextArena& arena,
                          TokenStream& out);

// The impl's parameter declarations (type records and const parameters, in the input's order),
// then the parameters in `extra`, written where the template puts them.
class ImplParams : public QuoteWriter {
 public:
  // `rename`, when given, applies to the records' bounds.
  ImplParams(const Analysis& a, const TokenStream* extra, const LifetimeRename* rename)
      : a_(a), extra_(extra), rename_(rename) {}
  void write(TokenStream& out) const override;
  // At least the tokens they take.
  size_t size_hint() const;

 private:
  const Analysis& a_;
  const TokenStream* extra_;
  const LifetimeRename* rename_;
};

// The argument list naming the impl's parameters, with `names` standing for the type parameters.
TokenStream type_args(const Analysis& a, const TokenStream& names);

}  // namespace tw
