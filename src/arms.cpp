// The borrowing impl's match arms and the conversion of each field.
#include "analysis.h"
#include "generate.h"
#include "rewrite.h"
#include "syntax/quote.h"
#include "visitor.h"

namespace tw {

namespace {

class ConvertFields : public FieldConverter {
 public:
  ConvertFields(const ParamEnv& env, std::vector<TokenStream>& bounds)
      : env_(env), bounds_(bounds) {}
  TokenStream convert(const Node& field, size_t index) override {
    return field_conversion(field, index, env_, bounds_);
  }

 private:
  const ParamEnv& env_;
  std::vector<TokenStream>& bounds_;
};

}  // namespace

TokenStream field_conversion(const Node& field, size_t index, const ParamEnv& env,
                             std::vector<TokenStream>& bounds) {
  TokenStream binding = tokens_of(binding_ident(index, Span::call_site()));
  if (has_attr(field_attrs(field), "clone")) {
    return quote("$binding.clone()", {{"binding", binding}});
  }
  const Node& type = field_type(field);
  TokenStream target = print(replace_lifetime(type, custom_lt("'tw")));
  TokenStream source = print(replace_lifetime_and_type(type, custom_lt("'tw_inner"), env));
  TypeFlags flags = check_type_for_parameters(type, env);
  if (flags.type_param) {
    bounds.push_back(quote("$target: tarnwick::TarnWick<'tw, $from>",
                           {{"target", target}, {"from", flags.lifetime ? source : target}}));
  }
  if (!flags.type_param && !flags.lifetime) return quote("*$binding", {{"binding", binding}});
  return quote("<$target as tarnwick::TarnWick<'tw, $source>> ::tarn_wick($binding)",
               {{"target", target}, {"source", source}, {"binding", binding}});
}

TokenStream borrowing_match_body(const std::vector<VariantEntry>& listing, const ParamEnv& env,
                                 std::vector<TokenStream>& bounds, const SpanJoiner& joiner) {
  TokenStream arms;
  // Most of an impl is its arms: reserving once spares the growing copies of a large one.
  size_t fields = 0;
  for (const VariantEntry& entry : listing)
    fields += entry.fields.size() + 1;
  arms.reserve(fields * 48);
  ConvertFields convert(env, bounds);
  // `PATTERN => { CONSTRUCTOR }` per variant, written in place.
  for (const VariantEntry& entry : listing) {
    variant_pattern(entry, joiner, arms);
    quote(arms, "=>", {});
    size_t body = open_group(arms, Delim::Brace);
    variant_constructor(entry, convert, arms);
    close_group(arms, body);
  }
  return arms;
}

}  // namespace tw
