// Items, as they appear inside blocks (array lengths and const arguments can hold blocks) and in
// the bodies of modules, impls and traits. Tokens of item forms that no walk needs to look into
// are kept as given: a `use` tree, the body of an `extern` block, and `macro` (2.0) definitions.
#include "syntax/parse.h"
#include "syntax/parse_type_util.h"

namespace tw {

namespace {

// `const`? `async`? `unsafe`? (`extern` Abi?)? `fn`
bool peek_fn(const Parser& p, size_t n) {
  if (p.peek_keyword("const", n)) ++n;
  if (p.peek_keyword("async", n)) ++n;
  if (p.peek_keyword("unsafe", n)) ++n;
  if (p.peek_keyword("extern", n)) {
    ++n;
    if (peek_abi(p, n)) ++n;
  }
  return p.peek_keyword("fn", n);
}

bool peek_union(const Parser& p, size_t n) {
  return p.peek_keyword("union", n) && peek_name(p, n + 1);
}

// `default` (specialization) before an associated fn, const or type, or before an impl.
bool peek_default(const Parser& p, size_t n) {
  if (!p.peek_keyword("default", n)) return false;
  ++n;
  return peek_fn(p, n) || p.peek_keyword("type", n) || p.peek_keyword("const", n) ||
         p.peek_keyword("impl", n) ||
         (p.peek_keyword("unsafe", n) && p.peek_keyword("impl", n + 1));
}

// An item keyword at `n`, after any attributes and visibility.
bool peek_item_kind(const Parser& p, size_t n) {
  if (peek_default(p, n)) return true;
  for (Str kw : {"struct", "enum", "type", "use", "impl", "trait", "mod", "extern"}) {
    if (p.peek_keyword(Word(kw), n)) return true;
  }
  if (peek_fn(p, n) || peek_union(p, n)) return true;
  // `const {}`, `unsafe {}`, `static ||` and `async {}` are expressions.
  if (p.peek_keyword("const", n)) return peek_name(p, n + 1) || peek_underscore(p, n + 1);
  if (p.peek_keyword("static", n)) return peek_name(p, n + 1) || p.peek_keyword("mut", n + 1);
  if (p.peek_keyword("unsafe", n)) {
    for (Str kw : {"impl", "trait", "auto", "mod", "extern"}) {
      if (p.peek_keyword(Word(kw), n + 1)) return true;
    }
    return false;
  }
  if (p.peek_keyword("auto", n)) return p.peek_keyword("trait", n + 1);
  if (p.peek_keyword("macro_rules", n)) return p.peek_punct("!", n + 1) && peek_name(p, n + 2);
  if (p.peek_keyword("macro", n)) return p.peek_ident(n + 1);
  return false;
}

// `&` Lifetime? `mut`? `self` | `mut`? `self`, not followed by `::`
bool peek_self_param(const Parser& p) {
  size_t n = 0;
  if (p.peek_punct("&")) {
    n = 1;
    if (p.peek_lifetime(n)) n += p.peek_group(Delim::None, n) ? 1 : 2;
  }
  if (p.peek_keyword("mut", n)) ++n;
  return p.peek_keyword("self", n) && !p.peek_punct("::", n + 1);
}

// SelfParam: `&` Lifetime? `mut`? `self` | `mut`? `self` (`:` Type)?
bool parse_self_param(Parser& p, NodeBuilder& out) {
  NodeBuilder param = p.node(NodeKind::SelfParam);
  bool by_ref = p.eat_punct("&", param);
  if (by_ref && p.peek_lifetime()) p.parse_lifetime(param);
  p.eat_keyword("mut", param);
  p.eat_keyword("self", param);
  if (!by_ref && peek_colon(p) && (!p.eat_punct(":", param) || !parse_type(p, param))) {
    return false;
  }
  out.add(param);
  return true;
}

// FnParam: Attr* (SelfParam | Pat `:` Type)
bool parse_fn_param(Parser& p, NodeBuilder& out) {
  NodeBuilder param = p.node(NodeKind::FnParam);
  if (!parse_outer_attrs(p, param)) return false;
  if (peek_self_param(p)) {
    if (!parse_self_param(p, param)) return false;
  } else if (!parse_pattern_no_alt(p, param) || !p.expect_punct(":", param) ||
             !parse_type(p, param)) {
    return false;
  }
  out.add(param);
  return true;
}

// FnSig: `const`? `async`? `unsafe`? (`extern` Abi?)? `fn` ident Generics?
//        `(` (FnParam `,`)* FnParam? `)` (`->` Type)? WhereClause?
bool parse_fn_sig(Parser& p, NodeBuilder& out) {
  NodeBuilder sig = p.node(NodeKind::FnSig);
  p.eat_keyword("const", sig);
  p.eat_keyword("async", sig);
  p.eat_keyword("unsafe", sig);
  if (p.eat_keyword("extern", sig) && peek_abi(p)) p.take_tree(sig);
  if (!p.expect_keyword("fn", sig) || !expect_name(p, sig)) return false;
  if (p.peek_punct("<") && !parse_generics(p, sig)) return false;
  if (!p.peek_group(Delim::Paren)) return p.fail("expected `(`");
  NodeBuilder group = p.slot();
  Parser in = p.enter_group(&group);
  while (!in.at_end()) {
    if (!parse_fn_param(in, group)) return false;
    if (!in.eat_punct(",", group)) break;
  }
  if (!finish_list(in, ")")) return false;
  sig.add(group);
  p.bump();
  if (p.eat_punct("->", sig) && !parse_type(p, sig)) return false;
  if (!parse_where_clause_opt(p, sig)) return false;
  out.add(sig);
  return true;
}

// fn: FnSig (Block | `;`)
bool parse_fn(Parser& p, NodeBuilder& item) {
  if (!parse_fn_sig(p, item)) return false;
  if (p.eat_punct(";", item)) return true;
  if (!p.peek_group(Delim::Brace)) return p.fail("expected `{` or `;`");
  return parse_block(p, item);
}

// const: `const` (ident | `_`) `:` Type (`=` Expr)? `;`
// static: `static` `mut`? ident `:` Type (`=` Expr)? `;`
bool parse_const_or_static(Parser& p, NodeBuilder& item) {
  if (p.eat_keyword("static", item)) {
    p.eat_keyword("mut", item);
    if (!expect_name(p, item)) return false;
  } else {
    p.eat_keyword("const", item);
    if (!p.eat_keyword("_", item) && !expect_name(p, item)) return false;
  }
  if (!p.expect_punct(":", item) || !parse_type(p, item)) return false;
  if (peek_eq(p) && (!p.eat_punct("=", item) || !parse_expr(p, item))) return false;
  return p.expect_punct(";", item);
}

// TypeAlias: `type` ident Generics? (`:` Bounds?)? WhereClause? (`=` Type)? WhereClause? `;`
bool parse_type_alias(Parser& p, NodeBuilder& item) {
  p.eat_keyword("type", item);
  if (!expect_name(p, item)) return false;
  if (p.peek_punct("<") && !parse_generics(p, item)) return false;
  if (peek_colon(p)) {
    p.eat_punct(":", item);
    if (peek_bound_start(p) && !parse_bounds(p, item)) return false;
  }
  if (!parse_where_clause_opt(p, item)) return false;
  if (peek_eq(p) && (!p.eat_punct("=", item) || !parse_type(p, item))) return false;
  if (!parse_where_clause_opt(p, item)) return false;
  return p.expect_punct(";", item);
}

// Use: `use` Verbatim `;`   (the use tree as given)
bool parse_use(Parser& p, NodeBuilder& item) {
  p.eat_keyword("use", item);
  NodeBuilder tree = p.node(NodeKind::Verbatim);
  while (!p.at_end() && !p.peek_punct(";")) {
    tree.add_tokens(p.peek(), p.peek() + tree_size(*p.peek()));
    p.bump();
  }
  if (tree.elems().empty()) return p.fail("expected use tree");
  item.add(tree);
  return p.expect_punct(";", item);
}

// ExternCrate: `extern` `crate` (ident | `self`) (`as` (ident | `_`))? `;`
bool parse_extern_crate(Parser& p, NodeBuilder& item) {
  p.eat_keyword("extern", item);
  p.eat_keyword("crate", item);
  if (!p.eat_keyword("self", item) && !expect_name(p, item)) return false;
  if (p.eat_keyword("as", item) && !p.eat_keyword("_", item) && !expect_name(p, item)) {
    return false;
  }
  return p.expect_punct(";", item);
}

// ExternBlock: `unsafe`? `extern` Abi? Group(brace)[Verbatim]
bool parse_extern_block(Parser& p, NodeBuilder& item) {
  p.eat_keyword("unsafe", item);
  p.eat_keyword("extern", item);
  if (peek_abi(p)) p.take_tree(item);
  if (!p.peek_group(Delim::Brace)) return p.fail("expected `{`");
  p.take_tree(item);
  return true;
}

// `{` InnerAttr* Item* `}`
bool parse_item_list(Parser& p, NodeBuilder& out) {
  if (!p.peek_group(Delim::Brace)) return p.fail("expected `{`");
  NodeBuilder group = p.slot();
  Parser in = p.enter_group(&group);
  if (!parse_inner_attrs(in, group)) return false;
  while (!in.at_end()) {
    if (!parse_item(in, group)) return false;
  }
  if (!in.finish()) return false;
  out.add(group);
  p.bump();
  return true;
}

// `impl<` opens generic parameters, unless it begins a qualified self type (`impl <T>::X {}`).
bool peek_impl_generics(const Parser& p) {
  if (!p.peek_punct("<")) return false;
  if (p.peek_punct(">", 1) || p.peek_punct("#", 1) || p.peek_lifetime(1) ||
      p.peek_keyword("const", 1)) {
    return true;
  }
  return p.peek_ident(1) &&
         (p.peek_punct(">", 2) || p.peek_punct(",", 2) || peek_colon(p, 2) || peek_eq(p, 2));
}

// Impl: `unsafe`? `impl` Generics? `const`? `!`? (Path `for`)? Type WhereClause?
//       `{` InnerAttr* Item* `}`
bool parse_impl(Parser& p, NodeBuilder& item) {
  p.eat_keyword("unsafe", item);
  p.eat_keyword("impl", item);
  if (peek_impl_generics(p) && !parse_generics(p, item)) return false;
  p.eat_keyword("const", item);
  // `impl !Trait for T` is a negative impl; `impl ! {}` is an impl for the never type.
  if (p.peek_punct("!") && peek_type_start(p, 1)) {
    p.eat_punct("!", item);
    if (!parse_path(p, PathStyle::Type, item) || !p.expect_keyword("for", item) ||
        !parse_type(p, item)) {
      return false;
    }
  } else {
    if (!parse_type(p, item)) return false;
    if (p.peek_keyword("for")) {
      // What was read as the self type is the trait: keep its path.
      if (item.last_child()->kind != NodeKind::TypePath) return p.fail("expected `{`");
      // Its entry goes; the path in it stays, as the item's child.
      item.take_last_child();
      p.eat_keyword("for", item);
      if (!parse_type(p, item)) return false;
    }
  }
  return parse_where_clause_opt(p, item) && parse_item_list(p, item);
}

// Trait: `unsafe`? `auto`? `trait` ident Generics? (`:` Bounds?)? WhereClause?
//        (`{` InnerAttr* Item* `}` | `=` Bounds? WhereClause? `;`)
bool parse_trait(Parser& p, NodeBuilder& item) {
  p.eat_keyword("unsafe", item);
  p.eat_keyword("auto", item);
  p.eat_keyword("trait", item);
  if (!expect_name(p, item)) return false;
  if (p.peek_punct("<") && !parse_generics(p, item)) return false;
  if (peek_colon(p)) {
    p.eat_punct(":", item);
    if (peek_bound_start(p) && !parse_bounds(p, item)) return false;
  }
  if (!parse_where_clause_opt(p, item)) return false;
  if (p.eat_punct("=", item)) {
    if (peek_bound_start(p) && !parse_bounds(p, item)) return false;
    return parse_where_clause_opt(p, item) && p.expect_punct(";", item);
  }
  return parse_item_list(p, item);
}

// Mod: `unsafe`? `mod` ident (`;` | `{` InnerAttr* Item* `}`)
bool parse_mod(Parser& p, NodeBuilder& item) {
  p.eat_keyword("unsafe", item);
  p.eat_keyword("mod", item);
  if (!expect_name(p, item)) return false;
  if (p.eat_punct(";", item)) return true;
  return parse_item_list(p, item);
}

// `;` after a macro body in parentheses or brackets.
bool parse_macro_semi(Parser& p, Delim body, NodeBuilder& item) {
  return body == Delim::Brace || p.expect_punct(";", item);
}

// MacroRules: `macro_rules` `!` ident Group(any)[Verbatim] `;`?
bool parse_macro_rules(Parser& p, NodeBuilder& item) {
  p.eat_keyword("macro_rules", item);
  p.eat_punct("!", item);
  if (!expect_name(p, item)) return false;
  if (!peek_delimited(p)) return p.fail("expected `(`, `[` or `{`");
  Delim body = p.peek()->delim;
  p.take_tree(item);
  return parse_macro_semi(p, body, item);
}

// MacroDef: `macro` ident Group(paren)[Verbatim]? Group(brace)[Verbatim]
bool parse_macro_def(Parser& p, NodeBuilder& item) {
  p.eat_keyword("macro", item);
  if (!expect_name(p, item)) return false;
  if (p.peek_group(Delim::Paren)) p.take_tree(item);
  if (!p.peek_group(Delim::Brace)) return p.fail("expected `{`");
  p.take_tree(item);
  return true;
}

// MacroItem: Macro `;`?
bool parse_macro_item(Parser& p, NodeBuilder& item) {
  NodeBuilder holder = p.node(NodeKind::Group);
  if (!parse_path(p, PathStyle::Mod, holder)) return false;
  if (!p.peek_punct("!")) return p.fail("expected item");
  Delim body = peek_delimited(p, 1) ? p.peek(1)->delim : Delim::Brace;
  if (!parse_macro_rest(p, holder.take_last_child(), item)) return false;
  return parse_macro_semi(p, body, item);
}

// The item after its attributes and visibility: `default`? (fn | struct | enum | union | const
// | static | type | use | extern crate | extern block | impl | trait | mod | macro)
bool parse_item_kind(Parser& p, NodeBuilder& item) {
  if (peek_default(p, 0)) p.eat_keyword("default", item);
  if (p.peek_keyword("struct") || p.peek_keyword("enum") || peek_union(p, 0)) {
    return parse_derive_input(p, item);
  }
  if (peek_fn(p, 0)) return parse_fn(p, item);
  if (p.peek_keyword("const") || p.peek_keyword("static")) return parse_const_or_static(p, item);
  if (p.peek_keyword("type")) return parse_type_alias(p, item);
  if (p.peek_keyword("use")) return parse_use(p, item);
  if (p.peek_keyword("extern") && p.peek_keyword("crate", 1)) return parse_extern_crate(p, item);
  size_t n = p.peek_keyword("unsafe") ? 1 : 0;
  if (p.peek_keyword("extern", n)) return parse_extern_block(p, item);
  if (p.peek_keyword("impl", n)) return parse_impl(p, item);
  if (p.peek_keyword("trait", n) || (p.peek_keyword("auto", n) && p.peek_keyword("trait", n + 1))) {
    return parse_trait(p, item);
  }
  if (p.peek_keyword("mod", n)) return parse_mod(p, item);
  if (n == 0 && p.peek_keyword("macro_rules") && p.peek_punct("!", 1)) {
    return parse_macro_rules(p, item);
  }
  if (n == 0 && p.peek_keyword("macro") && p.peek_ident(1)) return parse_macro_def(p, item);
  if (n == 0 && (p.peek_punct("::") || peek_path_segment(p))) return parse_macro_item(p, item);
  return p.fail("expected item");
}

}  // namespace

bool peek_item(const Parser& p) {
  // Groups without delimiters (`$i:item`, `$vis:vis`) are looked into without recursion, so
  // deep nesting cannot exhaust the stack here.
  ParseState scratch;
  Parser cur = p;
  size_t n = 0;
  for (;;) {
    n += outer_attrs_len(cur, n);
    const Token* t = cur.peek(n);
    if (t == nullptr) return false;
    if (!t->is_group(Delim::None)) {
      return cur.peek_keyword("pub", n) || peek_item_kind(cur, n);
    }
    if (peek_invisible_vis(cur, n)) return peek_item_kind(cur, n + 1);
    size_t g = static_cast<size_t>(t - cur.stream().data());
    cur = Parser(cur.stream(), g + 1, g + 1 + t->group_len, scratch, t->span);
    n = 0;
  }
}

// Item: Attr* Vis kind  |  Group(none)[Item]
// A struct, enum or union holds a DeriveInput node after the item's own attributes and
// visibility (the DeriveInput's are then empty).
bool parse_item(Parser& p, NodeBuilder& out) {
  DepthGuard g(p);
  if (!g.ok()) return false;
  NodeBuilder item = p.node(NodeKind::Item);
  if (p.peek_group(Delim::None) && !peek_invisible_vis(p)) {
    NodeBuilder group = p.slot();
    Parser in = p.enter_group(&group);
    if (!parse_item(in, group) || !in.finish()) return false;
    item.add(group);
    p.bump();
  } else if (!parse_outer_attrs(p, item) || !parse_visibility(p, item) ||
             !parse_item_kind(p, item)) {
    return false;
  }
  out.add(item);
  return true;
}

}  // namespace tw
