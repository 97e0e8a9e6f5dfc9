// The borrowing impl: the source is the type with its lifetime `'tw_inner` and each borrowing
// parameter replaced by a substitute; the value is rebuilt field by field.
#include "generate.h"
#include "rewrite.h"
#include "syntax/parse.h"
#include "syntax/quote.h"

namespace tw {

TokenStream borrowing_impl(Analysis a, const SpanJoiner& joiner) {
  if (a.lifetime_count > 1) {
    Span span = a.generics != nullptr ? node_span(*a.generics, joiner) : a.name.span;
    return to_compile_error(
        Error::at(span, "derive(TarnWick) cannot have multiple lifetime parameters"));
  }
  // A bound naming the input's lifetime (`T: 'a`) would name a lifetime the impl does not
  // declare; in the impl that lifetime is `'tw`.
  if (a.lifetime_count == 1) {
    Node tw = custom_lt("'tw");
    for (TypeParamRecord& r : a.params) {
      for (Node& b : r.bounds)
        rename_lifetime(b, a.lifetime_name, tw);
    }
  }
  std::vector<TokenStream> predicates;
  TokenStream arms = borrowing_match_body(a.listing, a.env, predicates, joiner);
  TokenStream lifetime = quote(a.lifetime_count == 1 ? "'tw," : "");
  TokenStream inner_lifetime = quote(a.lifetime_count == 1 ? "'tw_inner," : "");

  std::vector<Token> substitutes = a.names;
  std::vector<TokenStream> substitute_params;
  if (a.any_borrow) {
    for (Token& element : substitutes) {
      const EnvEntry* e = a.env.find(element);
      if (e == nullptr || !e->has_substitute) continue;
      Token own = element;
      element = e->substitute;
      predicates.push_back(quote("$sub: tarnwick::TarnWick<'tw_inner, $own>",
                                 {{"sub", tokens_of(element)}, {"own", tokens_of(own)}}));
      substitute_params.push_back(tokens_of(element));
    }
  }
  TokenStream params = impl_params(a);
  if (!substitute_params.empty()) {
    if (!params.empty()) params.push_back(make_punct(',', Spacing::Alone));
    append_separated(params, substitute_params, ',');
  }
  TokenStream name = tokens_of(a.name);
  // The source type without its closing `>`, which the template joins to the next one.
  TokenStream source =
      quote("$name<$inner $args",
            {{"name", name}, {"inner", inner_lifetime}, {"args", type_args(a, substitutes)}});
  TokenStream out;
  out.reserve(arms.size() + 64 * (predicates.size() + a.params.size() + 4));
  quote(out,
        "impl<'tw, 'tw_inner, $params> tarnwick::TarnWick<'tw, $source>> for $name<$lt $args>"
        "where $preds {"
        "  fn tarn_wick(this: &'tw $source>) -> Self { match *this { $arms } }"
        "}",
        {{"params", params},
         {"source", source},
         {"name", name},
         {"lt", lifetime},
         {"args", type_args(a, a.names)},
         {"preds", terminated(predicates, ',')},
         {"arms", arms}});
  return out;
}

}  // namespace tw
