// The borrowing impl: the source is the type with its lifetime `'tw_inner` and each borrowing
// parameter replaced by a substitute; the value is rebuilt field by field.
#include "generate.h"
#include "rewrite.h"
#include "syntax/parse.h"
#include "syntax/quote.h"

namespace tw {

namespace {

// The match arms, written where the template puts them.
class MatchArms : public QuoteWriter {
 public:
  MatchArms(const FlatList<VariantEntry>& listing, const FlatList<FieldPlan>& plans,
            const ParamEnv& env, const SpanJoiner& joiner, TextArena& arena)
      : listing_(listing), plans_(plans), env_(env), joiner_(joiner), arena_(arena) {}
  void write(TokenStream& out) const override {
    borrowing_match_body(listing_, plans_, env_, joiner_, arena_, out);
  }
  // Tokens to reserve for them, at least what they take, so that the impl is written into one
  // allocation: a variant's paths, `=>` and braces; a field's name and binding in the pattern
  // and in the constructor; its conversion: a dereference or a clone, or a call (17 tokens of
  // its own) naming the field's type in both its forms, each as long as the type.
  size_t size_hint() const {
    size_t n = 16 * listing_.size();
    for (const FieldPlan& plan : plans_)
      n += 8 + (plan.called() ? 17 + 2 * size_t(plan.type->token_count()) : 4);
    return n;
  }

 private:
  const FlatList<VariantEntry>& listing_;
  const FlatList<FieldPlan>& plans_;
  const ParamEnv& env_;
  const SpanJoiner& joiner_;
  TextArena& arena_;
};

// The where clause's predicates, written where the template puts them: those the fields need,
// then one for each borrowing parameter's substitute, then the input's own requirements.
class Predicates : public QuoteWriter {
 public:
  Predicates(const FlatList<FieldPlan>& plans, const Analysis& a) : plans_(plans), a_(a) {}
  void write(TokenStream& out) const override {
    field_predicates(plans_, a_.env, out);
    for (const Token& own : a_.names) {
      const EnvEntry* e = a_.env.find(own);
      if (e == nullptr || !e->has_substitute) continue;
      quote<"$sub: tarnwick::TarnWick<'tw_inner, $own>">(out,
                                                         {{"sub", e->substitute}, {"own", own}});
      out.push_back(make_punct(',', Spacing::Alone));
    }
    carried_predicates(a_, out);
  }
  // At least the tokens they take, less the copies of the parameters' bounds: a field's names
  // its type twice with 11 tokens of its own, a substitute's takes 13.
  size_t size_hint(size_t substitutes) const {
    size_t n = 13 * substitutes + carried_where_size(a_);
    for (const FieldPlan& plan : plans_) {
      if (plan.needs_predicate()) n += 11 + 2 * size_t(plan.type->token_count());
    }
    return n;
  }

 private:
  const FlatList<FieldPlan>& plans_;
  const Analysis& a_;
};

}  // namespace

TokenStream borrowing_impl(Analysis a, const SpanJoiner& joiner, TextArena& arena) {
  if (a.lifetime_count > 1) {
    Span span = a.generics != nullptr ? node_span(*a.generics, joiner) : a.name.span;
    return to_compile_error(
        Error::at(span, "derive(TarnWick) cannot have multiple lifetime parameters"), arena);
  }
  // A bound naming the input's lifetime (`T: 'a`) would name a lifetime the impl does not
  // declare; in the impl that lifetime is `'tw`.
  const LifetimeRename rename{a.lifetime_name, kTargetLifetime};
  // The predicates and the arms are both found from the fields' plans, made once; both are
  // written in place.
  FlatList<FieldPlan> plans = plan_fields(a.listing, a.env, joiner);
  Predicates predicates(plans, a);
  TokenStream lifetime = a.lifetime_count == 1 ? quote<"'tw,">() : TokenStream();
  TokenStream inner_lifetime = a.lifetime_count == 1 ? quote<"'tw_inner,">() : TokenStream();

  TokenStream substitutes = a.names;
  TokenStream substitute_params;
  if (a.any_borrow) {
    for (Token& element : substitutes) {
      const EnvEntry* e = a.env.find(element);
      if (e == nullptr || !e->has_substitute) continue;
      element = e->substitute;
      substitute_params.push_back(element);
    }
  }
  ImplParams params(a, &substitute_params, a.lifetime_count == 1 ? &rename : nullptr);
  const Token& name = a.name;
  // The source type without its closing `>`, which the template joins to the next one.
  TokenStream source = quote<"$name<$inner $args">(
      {{"name", name}, {"inner", inner_lifetime}, {"args", type_args(a, substitutes)}});
  TokenStream args = type_args(a, a.names);
  MatchArms arms(a.listing, plans, a.env, joiner, arena);
  // The impl in one allocation: the template's own few dozen tokens and each hole's.
  TokenStream out;
  // The parameters twice: the source's copy of a parameter's bounds is no longer than its
  // declaration.
  out.reserve(64 + 2 * params.size_hint() + 2 * source.size() + lifetime.size() + args.size() +
              predicates.size_hint(substitute_params.size()) + arms.size_hint());
  quote<
      "impl<'tw, 'tw_inner, $params> tarnwick::TarnWick<'tw, $source>> for $name<$lt $args>"
      "where $preds {"
      "  fn tarn_wick(this: &'tw $source>) -> Self { match *this { $arms } }"
      "}">(out, {{"params", params},
                 {"source", source},
                 {"name", name},
                 {"lt", lifetime},
                 {"args", args},
                 {"preds", predicates},
                 {"arms", arms}});
  return out;
}

}  // namespace tw
