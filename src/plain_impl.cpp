// The plain impl: the source is the type itself, copied or cloned.
#include "generate.h"
#include "syntax/quote.h"

namespace tw {

// Type and const parameters live in separate arrays, so each slot's index is read against the
// array its kind selects, which keeps the declared order when the two are mixed.
void ImplParams::write(TokenStream& out) const {
  for (size_t i = 0; i < a_.order.size(); ++i) {
    const GenericSlot& s = a_.order[i];
    if (i > 0) out.push_back(make_punct(',', Spacing::Alone));
    if (s.is_const) {
      append_const_record(a_.consts[s.index], out);
    } else {
      append_record(a_.params[s.index], rename_, out);
    }
  }
  if (extra_ == nullptr) return;
  // With no parameters of its own the list starts at the first extra, so extras `A`, `B` come out
  // as `A, B`, and after a `T` as `T, A, B`.
  bool first = a_.order.empty();
  for (const Token& p : *extra_) {
    if (!first) out.push_back(make_punct(',', Spacing::Alone));
    out.push_back(p);
    first = false;
  }
}

// Counts a comma for every entry although the first is written without one; an extra is its token
// and a comma.
size_t ImplParams::size_hint() const {
  size_t n = 0;
  for (const GenericSlot& s : a_.order)
    n += 1 + (s.is_const ? const_record_size(a_.consts[s.index]) : record_size(a_.params[s.index]));
  return n + (extra_ != nullptr ? 2 * extra_->size() : 0);
}

// `names` is indexed by type parameter, not by position in the order: for `T, const N, U` it needs
// two entries, and `N` comes from the analysis.
TokenStream type_args(const Analysis& a, const TokenStream& names) {
  TokenStream out;
  out.reserve(2 * a.order.size());
  for (size_t i = 0; i < a.order.size(); ++i) {
    const GenericSlot& s = a.order[i];
    if (i > 0) out.push_back(make_punct(',', Spacing::Alone));
    out.push_back(s.is_const ? a.consts[s.index].name : names[s.index]);
  }
  return out;
}

// One `clone` field switches the whole impl: the body becomes `this.clone()` and every type
// parameter is bound by `Clone` instead of `Copy`.
TokenStream plain_impl(const Analysis& a) {
  bool has_clone = false;
  for (const VariantEntry& e : a.listing) {
    for (const Node* f : e.fields)
      has_clone = has_clone || node_has_attr(*f, "clone");
  }
  TokenStream body = has_clone ? quote<"this.clone()">() : quote<"*this">();
  TokenStream word = has_clone ? quote<"Clone">() : quote<"Copy">();
  FlatList<TokenStream> predicates;
  for (const Token& n : a.names) {
    predicates.push_back(quote<"$name: $word + 'static">({{"name", n}, {"word", word}}));
  }
  // The type is only a type where its where clause holds.
  if (const Node* clause = a.where_clause) {
    // Adding a node's size skips its subtree and lands on the next predicate.
    for (const Node* p = clause->first_child(); p != clause->children_end(); p += p->size)
      predicates.push_back(print(*p));
  }
  const Token& name = a.name;
  TokenStream args = type_args(a, a.names);
  return quote<
      "impl<'tw, $params> tarnwick::TarnWick<'tw, $name<$args>> for $name<$args> where $preds {"
      "  fn tarn_wick(this: &'tw Self) -> Self { $body }"
      "}">({{"params", ImplParams(a, nullptr, nullptr)},
            {"name", name},
            {"args", args},
            {"preds", separated(predicates, ',')},
            {"body", body}});
}

}  // namespace tw
