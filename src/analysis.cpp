// Input analysis: parameters, variants, borrowing markers and the parameter environment.
#include "analysis.h"

#include "rewrite.h"
#include "syntax/attr.h"
#include "syntax/parse.h"
#include "syntax/quote.h"
#include "syntax/walk.h"

namespace tw {

namespace {

// Reported by analyse at the span of the attribute whose list get_may_borrow_attr could not read.
constexpr Str kListError =
    "#[tarnwick(may_borrow)] on the struct takes in a comma separated list of type parameters, "
    "like so: `#[tarnwick(may_borrow(A, B, C, D)]`";

// Reads one TypeParam node. The node must hold an identifier, since the result of first_ident() is
// dereferenced without a test. The attributes and bounds are kept as pointers to nodes of the
// input's tree, so that tree must outlive the record.
TypeParamRecord record_of(const Node& param) {
  TypeParamRecord r;
  r.attrs = param.children(NodeKind::Attr);
  r.name = *param.first_ident();
  r.colon = make_punct(':', Spacing::Alone);
  for (Elem e : param.elems()) {
    if (!e.node && e.tok.is_punct(':')) {
      r.colon = e.tok;
      break;
    }
  }
  if (const Node* bounds = param.child(NodeKind::Bounds)) read_bounds(*bounds, &r.bounds, &r.plus);
  return r;
}

// One pass in source order, each part taken the first time it appears. For `const N: usize = 3`
// the keyword, `N`, the colon and the node for `usize` are taken, and the default is passed over
// because the type is already set.
ConstParamRecord const_record_of(const Node& param) {
  ConstParamRecord r;
  r.attrs = param.children(NodeKind::Attr);
  bool seen_const = false;
  for (Elem e : param.elems()) {
    if (e.node) {
      if (e.node->kind != NodeKind::Attr && r.type == nullptr && seen_const) {
        r.type = e.node;
      }
      continue;
    }
    // Tested before the general identifier case, which would otherwise take the keyword `const` as
    // the parameter's name.
    if (e.tok.is_ident("const") && !seen_const) {
      r.const_kw = e.tok;
      seen_const = true;
    } else if (e.tok.kind == TokenKind::Ident && r.name.text.empty()) {
      r.name = e.tok;
    } else if (e.tok.is_punct(':') && r.colon.punct == 0) {
      // A zero `punct` marks a colon not found yet, so a later one cannot replace it.
      r.colon = e.tok;
    }
  }
  return r;
}

// `?Sized`, looking through parentheses and binders.
bool is_maybe_sized(const Node& bound) {
  // A null at any step ends in false, so a bound of another shape is not taken for `?Sized` and
  // environment_step keeps it.
  const Node* b = maybe_trait_bound(bound);
  const Node* path = b != nullptr ? b->child(NodeKind::Path) : nullptr;
  const Token* ident = path != nullptr ? path_ident(*path) : nullptr;
  return ident != nullptr && ident->is_ident("Sized");
}

// The derive's own helper attribute, which the compiler only accepts on the input.
bool is_helper_attr(const Node& attr) {
  const Node* group = attr.child(NodeKind::Group);
  const Node* meta = group != nullptr ? group->child(NodeKind::AttrMeta) : nullptr;
  const Node* path = meta != nullptr ? meta->child(NodeKind::Path) : nullptr;
  const Token* ident = path != nullptr ? path_ident(*path) : nullptr;
  return ident != nullptr && ident->is_ident("tarnwick");
}

// attrs_size has to leave out the same attributes as this does, or the sizes reserved for records
// drift from what is written.
void append_attrs(TokenStream& out, const NodeRefs& attrs) {
  for (const Node* a : attrs) {
    if (!is_helper_attr(*a)) print(*a, out);
  }
}

}  // namespace

// Appends without clearing. `A + B` gives two nodes and one plus, `A + B +` two of each;
// append_record recognises a trailing `+` by the equal counts.
void read_bounds(const Node& bounds, NodeRefs* nodes, TokenStream* plus) {
  for (Elem e : bounds.elems()) {
    if (e.node) {
      nodes->push_back(e.node);
    } else if (e.tok.is_punct('+')) {
      plus->push_back(e.tok);
    }
  }
}

namespace {

// The raw test makes `r#may_borrow` differ from `may_borrow`, as both may carry the same text.
bool is_word_attr(const Node& attr, Str word) {
  TokenSlice args;
  Token ident;
  return attr_args(attr, &args) && read_ident(args, &ident) && !ident.raw && ident.text == word;
}

}  // namespace

bool has_attr(const NodeRefs& attrs, Str word) {
  for (const Node* a : attrs) {
    if (is_word_attr(*a, word)) return true;
  }
  return false;
}

bool node_has_attr(const Node& node, Str word) {
  // Adding `size` steps over a child's whole subtree to its next sibling. The walk ends at the
  // first child that is not an attribute, so no list has to be built.
  for (const Node* c = node.first_child(); c != node.children_end() && c->kind == NodeKind::Attr;
       c += c->size) {
    if (is_word_attr(*c, word)) return true;
  }
  return false;
}

// Lists from several attributes are merged: `may_borrow(A, B)` and `may_borrow(B, C)` leave one
// each of A, B and C. On failure `names` may already hold entries from earlier attributes, and
// `error_span` is set only then.
bool get_may_borrow_attr(const NodeRefs& attrs, const SpanJoiner& joiner, TokenStream* names,
                         Span* error_span) {
  names->clear();
  for (const Node* a : attrs) {
    Token first;
    TokenSlice contents;
    // Attributes of another shape or name are skipped, not reported.
    if (args_shape(*a, &first, &contents) != ArgsShape::Call || !first.is_ident("may_borrow")) {
      continue;
    }
    TokenStream listed;
    if (!read_ident_list(contents, &listed)) {
      *error_span = attr_span(*a, joiner);
      return false;
    }
    for (Token& t : listed)
      names->push_back(std::move(t));
  }
  drop_repeated_names(names);
  return true;
}

EnvEntry environment_step(TypeParamRecord& record, const NameSet& borrow_list, TextArena& arena) {
  EnvEntry entry;
  entry.name = record.name;
  bool borrowing = has_attr(record.attrs, "may_borrow") || borrow_list.contains(record.name);
  if (!borrowing) return entry;
  // The bounds are moved out so that the record's own list can be refilled while this one is
  // emptied. The `+` tokens go too: they are matched to bounds by position, which dropping and
  // reversing would upset, and append_record makes new ones.
  NodeRefs taken = std::move(record.bounds);
  record.bounds.clear();
  record.plus.clear();
  // Taking from the back reverses the order: `A + ?Sized + B` becomes `B`, `A`.
  while (!taken.empty()) {
    const Node* last = taken.back();
    taken.pop_back();
    if (!is_maybe_sized(*last)) record.bounds.push_back(last);
  }
  // For `T` the substitute is `TTWParamC`. The record keeps its own name, so both can be declared
  // in the borrowing impl.
  entry.has_substitute = true;
  // A raw name (`r#type`) cannot take a suffix as written; the suffix makes the name
  // unambiguous, so the substitute is the plain name with the suffix.
  entry.substitute =
      make_ident(arena.concat(record.name.text.view(), "TWParamC"), record.name.span);
  return entry;
}

bool analyse(const Node& input, const SpanJoiner& joiner, TextArena& arena, Analysis* out,
             TokenStream* error_tokens) {
  // Written in place: an analysis is a dozen lists, and moving it is a call for each at -O0.
  Analysis& a = *out;
  // Both in one pass over the input's children: the where clause is among the last.
  for (const Node* c = input.first_child(); c != input.children_end(); c += c->size) {
    if (c->kind == NodeKind::Generics) a.generics = c;
    if (c->kind == NodeKind::WhereClause) a.where_clause = c;
  }
  // The input's own tokens are its keyword and then its name (`struct union` is valid).
  int idents = 0;
  for (Elem e : input.elems()) {
    if (!e.node && e.tok.kind == TokenKind::Ident && ++idents == 2) {
      a.name = e.tok;
      break;
    }
  }
  if (a.generics != nullptr) {
    // The lists sized first: a list of many parameters is not moved as it grows.
    size_t types = 0;
    size_t consts = 0;
    const Node* g = a.generics;
    for (const Node* c = g->first_child(); c != g->children_end(); c += c->size) {
      types += c->kind == NodeKind::TypeParam ? 1 : 0;
      consts += c->kind == NodeKind::ConstParam ? 1 : 0;
    }
    a.order.reserve(types + consts);
    a.params.reserve(types);
    a.consts.reserve(consts);
    a.names.reserve(types);
    a.env.reserve(types);
    for (Elem e : a.generics->elems()) {
      if (!e.node) continue;
      switch (e.node->kind) {
        case NodeKind::TypeParam:
          // The index is read before the push, so it is that of the record about to be added. `<A,
          // const N: usize, B>` gives type 0, const 0, type 1.
          a.order.push_back(GenericSlot{false, a.params.size()});
          a.params.push_back(record_of(*e.node));
          break;
        case NodeKind::ConstParam:
          a.order.push_back(GenericSlot{true, a.consts.size()});
          a.consts.push_back(const_record_of(*e.node));
          break;
        case NodeKind::LifetimeParam:
          // Every lifetime is counted but only the first is named; borrowing_impl answers with an
          // error when the count is above one.
          if (a.lifetime_count++ == 0) {
            const Node* lt = e.node->child(NodeKind::Lifetime);
            if (lt != nullptr) a.lifetime_name = lt->elems().back().tok.text.view();
          }
          break;
        default:
          break;
      }
    }
  }
  for (const TypeParamRecord& r : a.params)
    a.names.push_back(r.name);

  Error error;
  // Runs before the borrowing list is read, so an error here is the one reported when both are
  // wrong. Either failure leaves `out` partly filled.
  if (!variant_listing(input, &a.listing, &error)) {
    *error_tokens = to_compile_error(error, arena);
    return false;
  }

  TokenStream borrow_list;
  Span list_span;
  if (!get_may_borrow_attr(input.children(NodeKind::Attr), joiner, &borrow_list, &list_span)) {
    *error_tokens = to_compile_error(Error::at(list_span, kListError), arena);
    return false;
  }

  NameSet borrow_set;
  for (const Token& t : borrow_list)
    borrow_set.insert(t);
  // Each type parameter gets an entry, borrowing or not, and the step edits the record in
  // `a.params` in place.
  for (TypeParamRecord& r : a.params)
    a.env.add(environment_step(r, borrow_set, arena));
  for (const EnvEntry& e : a.env.entries())
    a.any_borrow = a.any_borrow || e.has_substitute;
  return true;
}

namespace {

size_t attrs_size(const NodeRefs& attrs) {
  size_t n = 0;
  for (const Node* a : attrs) {
    if (!is_helper_attr(*a)) n += a->token_count();
  }
  return n;
}

}  // namespace

// An upper bound: with one-token bounds `T: A + B` counts 6 and writes 5, the spare one being room
// for a trailing `+`.
size_t record_size(const TypeParamRecord& record) {
  size_t n = attrs_size(record.attrs) + 1;
  if (record.bounds.empty()) return n;
  // The `:`, and a `+` between bounds or after the last; a renamed lifetime is as long.
  n += 1 + record.bounds.size();
  for (const Node* b : record.bounds)
    n += b->token_count();
  return n;
}

// The 3 are `const`, the name and the colon. The record's type must be set.
size_t const_record_size(const ConstParamRecord& record) {
  return attrs_size(record.attrs) + 3 + record.type->token_count();
}

void append_record(const TypeParamRecord& record, const LifetimeRename* rename, TokenStream& out) {
  append_attrs(out, record.attrs);
  out.push_back(record.name);
  if (record.bounds.empty()) return;
  out.push_back(record.colon);
  for (size_t i = 0; i < record.bounds.size(); ++i) {
    if (i > 0) {
      // The `+` before bound `i` is `plus[i - 1]`; one is made up when environment_step has
      // cleared the list.
      out.push_back(i - 1 < record.plus.size() ? record.plus[i - 1]
                                               : make_punct('+', Spacing::Alone));
    }
    if (rename == nullptr) {
      print(*record.bounds[i], out);
    } else {
      // With borrowing_impl's rename, a bound `'a` naming the input's lifetime comes out as `'tw`.
      print_renamed(*record.bounds[i], rename->name, rename->to, out);
    }
  }
  // A `+` after the last bound is kept as written.
  if (!record.plus.empty() && record.plus.size() == record.bounds.size()) {
    out.push_back(record.plus.back());
  }
}

void append_const_record(const ConstParamRecord& record, TokenStream& out) {
  append_attrs(out, record.attrs);
  out.push_back(record.const_kw);
  out.push_back(record.name);
  out.push_back(record.colon);
  print(*record.type, out);
}

TokenStream print_record(const TypeParamRecord& record) {
  TokenStream out;
  append_record(record, nullptr, out);
  return out;
}

TokenStream print_const_record(const ConstParamRecord& record) {
  TokenStream out;
  append_const_record(record, out);
  return out;
}

}  // namespace tw
