// What the input's definition requires of its parameters, carried into the borrowing impl: the
// implementing type needs the where clause at the view's lifetime, and the source type needs the
// bounds and the where clause of its own parameters, the substitutes among them.
#include "analysis.h"
#include "generate.h"
#include "rewrite.h"
#include "syntax/quote.h"
#include "syntax/walk.h"

namespace tw {

namespace {

// Outlives requirements of the source type are implied by the impl header, and a `?` bound
// asks nothing.
bool left_out_of_source(const Node& bound) {
  return bound.kind == NodeKind::Lifetime || maybe_trait_bound(bound) != nullptr;
}

bool keeps_a_bound(const NodeRefs& bounds) {
  for (const Node* b : bounds) {
    if (!left_out_of_source(*b)) return true;
  }
  return false;
}

bool any_names_borrowing_parameter(const NodeRefs& nodes, const ParamEnv& env) {
  for (const Node* n : nodes) {
    if (names_borrowing_parameter(*n, env)) return true;
  }
  return false;
}

// The bounds kept for the source, in its names, each but the first after a `+`: the input's one
// before it where the list still has it (`plus[i]` follows `bounds[i]`).
class SourceBounds : public QuoteWriter {
 public:
  SourceBounds(const NodeRefs& bounds, const TokenStream& plus, const Analysis& a)
      : bounds_(bounds), plus_(plus), a_(a) {}
  void write(TokenStream& out) const override {
    bool first = true;
    for (size_t i = 0; i < bounds_.size(); ++i) {
      if (left_out_of_source(*bounds_[i])) continue;
      if (!first)
        out.push_back(i - 1 < plus_.size() ? plus_[i - 1] : make_punct('+', Spacing::Alone));
      print_sourced(*bounds_[i], a_.lifetime_name, kSourceLifetime, a_.env, out);
      first = false;
    }
  }

 private:
  const NodeRefs& bounds_;
  const TokenStream& plus_;
  const Analysis& a_;
};

// A parameter's bounds in the source's names, when they name a borrowing parameter (itself
// included) and keep a bound for the source.
void append_source_record(const TypeParamRecord& r, const Analysis& a, TokenStream& out) {
  const EnvEntry* e = a.env.find(r.name);
  const bool borrowing = e != nullptr && e->has_substitute;
  if (!borrowing && !any_names_borrowing_parameter(r.bounds, a.env)) return;
  if (!keeps_a_bound(r.bounds)) return;
  quote<"$name $colon $bounds,">(out, {{"name", borrowing ? e->substitute : r.name},
                                       {"colon", r.colon},
                                       {"bounds", SourceBounds(r.bounds, r.plus, a)}});
}

// A where-clause predicate in the source's names, `,` after it, when it names a borrowing
// parameter and keeps a bound for the source. A predicate naming none would state the view's
// requirement again at another lifetime, which makes the impl ambiguous.
void append_source_predicate(const Node& pred, const Analysis& a, TokenStream& out) {
  if (pred.kind != NodeKind::PredType || !names_borrowing_parameter(pred, a.env)) return;
  const Node* bounds_node = pred.child(NodeKind::Bounds);
  if (bounds_node == nullptr) return;
  NodeRefs bounds;
  TokenStream plus;
  read_bounds(*bounds_node, &bounds, &plus);
  if (!keeps_a_bound(bounds)) return;
  for (Elem e : pred.elems()) {
    if (e.node == bounds_node) {
      SourceBounds(bounds, plus, a).write(out);
    } else if (e.node) {
      print_sourced(*e.node, a.lifetime_name, kSourceLifetime, a.env, out);
    } else {
      out.push_back(e.tok);
    }
  }
  out.push_back(make_punct(',', Spacing::Alone));
}

}  // namespace

void carried_predicates(const Analysis& a, TokenStream& out) {
  for (const TypeParamRecord& r : a.params) {
    if (!r.bounds.empty()) append_source_record(r, a, out);
  }
  if (a.where_clause == nullptr) return;
  const Node& clause = *a.where_clause;
  for (const Node* pred = clause.first_child(); pred != clause.children_end(); pred += pred->size) {
    print_renamed(*pred, a.lifetime_name, kTargetLifetime, out);
    out.push_back(make_punct(',', Spacing::Alone));
    append_source_predicate(*pred, a, out);
  }
}

size_t carried_where_size(const Analysis& a) {
  // Each predicate's two copies, each as long as the predicate with its comma, take less than
  // twice the clause and two tokens.
  return a.where_clause != nullptr ? 2 + 2 * size_t(a.where_clause->token_count()) : 0;
}

}  // namespace tw
