// The borrowing impl's match arms, the conversion of each field and the predicates the fields
// need.
#include "analysis.h"
#include "generate.h"
#include "rewrite.h"
#include "syntax/quote.h"
#include "visitor.h"

namespace tw {

namespace {

// A field's type in its target or source form, printed where the template puts it.
class ReplacedType : public QuoteWriter {
 public:
  ReplacedType(const Node& type, TokenSlice lifetime, const ParamEnv* env)
      : type_(type), lifetime_(lifetime), env_(env) {}
  void write(TokenStream& out) const override { print_replaced(type_, lifetime_, env_, out); }

 private:
  const Node& type_;
  TokenSlice lifetime_;
  const ParamEnv* env_;
};

// The two forms of field types: the target with every lifetime `'tw`, the source with every
// lifetime `'tw_inner` and the borrowing parameters replaced.
class FieldForms {
 public:
  explicit FieldForms(const ParamEnv& env) : env_(env) {}
  ReplacedType target(const Node& type) const {
    return ReplacedType(type, kTargetLifetime, nullptr);
  }
  ReplacedType source(const Node& type) const { return ReplacedType(type, kSourceLifetime, &env_); }

 private:
  const ParamEnv& env_;
};

// One field's value expression, from its plan.
class ConvertFields : public FieldConverter {
 public:
  ConvertFields(const FlatList<FieldPlan>& plans, const ParamEnv& env, BindingNames& bindings)
      : plans_(plans), forms_(env), bindings_(bindings) {}
  // The plans of the next variant's fields start at `first`.
  void start_variant(size_t first) { first_ = first; }

  // The field itself is not read: its plan, made from it, holds its type.
  void convert(const Node& /*field*/, size_t index, TokenStream& out) override {
    const FieldPlan& plan = plans_[first_ + index];
    const Node& type = *plan.type;
    // The expression is located at the field's type, so that the compiler's errors about the
    // value (not `Copy`, not `Clone`, no conversion) name the field rather than the derive. Its
    // type, not the whole field: the field starts with its attributes and doc comments.
    Span at = Span::located_at(plan.type_span);
    if (!plan.cloned && !plan.called()) {
      // A field that is not `Copy` makes this E0507, and the compiler offers to write `.clone()`
      // after the expression: inside the field's type (`Vec.clone()<String>`). The offer also
      // removes what stands between the expression's start and the binding's; with the binding
      // at the derive (resolved as the field's type), that edit reaches the derive, and the
      // compiler drops offers that do. The error stays at the field: a span joined from one
      // resolved at the call site (the `*`) and one resolved as the user's code is the call
      // site's one. The binding in the pattern resolves as the field's type too (binding_span):
      // inside a macro's expansion the call site and the user's code resolve apart.
      Token resolved = bindings_.binding(index, Span::resolved_at(plan.type_span));
      quote<"*$binding">(out, {{"binding", resolved}}, at);
      return;
    }
    Token binding = bindings_.binding(index, at);
    if (plan.cloned) {
      quote<"$binding.clone()">(out, {{"binding", binding}}, at);
      return;
    }
    quote<"<$target as tarnwick::TarnWick<'tw, $source>> ::tarn_wick($binding)">(
        out,
        {{"target", forms_.target(type)}, {"source", forms_.source(type)}, {"binding", binding}},
        at);
  }

 private:
  const FlatList<FieldPlan>& plans_;
  FieldForms forms_;
  BindingNames& bindings_;
  size_t first_ = 0;
};

// The pattern's bindings: a copied field's is its type's own span, located there and resolved
// as the binding of its value expression is; the others' resolve at the call site.
class CopySpans : public PatternSpans {
 public:
  explicit CopySpans(const FlatList<FieldPlan>& plans) : plans_(plans) {}
  // The plans of the next variant's fields start at `first`.
  void start_variant(size_t first) { first_ = first; }
  Span binding_span(const Node& field, size_t index, const SpanJoiner& joiner) const override {
    const FieldPlan& plan = plans_[first_ + index];
    if (plan.cloned || plan.called()) return PatternSpans::binding_span(field, index, joiner);
    return plan.type_span;
  }

 private:
  const FlatList<FieldPlan>& plans_;
  size_t first_ = 0;
};

}  // namespace

FlatList<FieldPlan> plan_fields(const FlatList<VariantEntry>& listing, const ParamEnv& env,
                                const SpanJoiner& joiner) {
  FlatList<FieldPlan> plans;
  for (const VariantEntry& entry : listing) {
    for (const Node* field : entry.fields) {
      FieldPlan plan;
      plan.type = &field_type(*field);
      plan.type_span = node_span(*plan.type, joiner);
      plan.cloned = node_has_attr(*field, "clone");
      if (!plan.cloned) plan.flags = check_type_for_parameters(*plan.type, env);
      plans.push_back(plan);
    }
  }
  return plans;
}

void field_predicates(const FlatList<FieldPlan>& plans, const ParamEnv& env, TokenStream& out) {
  FieldForms forms(env);
  for (const FieldPlan& plan : plans) {
    if (!plan.needs_predicate()) continue;
    ReplacedType target = forms.target(*plan.type);
    ReplacedType source = forms.source(*plan.type);
    quote<"$target: tarnwick::TarnWick<'tw, $from>">(
        out, {{"target", target}, {"from", plan.flags.lifetime ? source : target}});
    out.push_back(make_punct(',', Spacing::Alone));
  }
}

void borrowing_match_body(const FlatList<VariantEntry>& listing, const FlatList<FieldPlan>& plans,
                          const ParamEnv& env, const SpanJoiner& joiner, TextArena& arena,
                          TokenStream& out) {
  BindingNames bindings(arena);
  ConvertFields convert(plans, env, bindings);
  CopySpans spans(plans);
  size_t first = 0;
  // `PATTERN => { CONSTRUCTOR }` per variant.
  for (const VariantEntry& entry : listing) {
    spans.start_variant(first);
    convert.start_variant(first);
    variant_pattern(entry, joiner, bindings, out, spans);
    quote<"=>">(out);
    size_t body = open_group(out, Delim::Brace);
    variant_constructor(entry, convert, out);
    close_group(out, body);
    first += entry.fields.size();
  }
}

}  // namespace tw
