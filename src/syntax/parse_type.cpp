// Types, bounds, higher-ranked binders and fn-pointer types.
#include "syntax/parse.h"
#include "syntax/parse_type_util.h"

namespace tw {

namespace {

bool parse_type_impl(Parser& p, bool allow_plus, NodeBuilder& out);

NodeBuilder wrap(NodeKind kind, NodeBuilder child) {
  NodeBuilder n(child.tree(), kind);
  n.add(child);
  return n;
}

// True on `unsafe` or `extern` alone, without looking further for `fn`; parse_bare_fn makes that
// check and reports the error.
bool peek_bare_fn_start(const Parser& p) {
  return p.peek_keyword("fn") || p.peek_keyword("unsafe") || p.peek_keyword("extern");
}

// PreciseCapture: `use` `<` ((Lifetime | ident) `,`)* (Lifetime | ident)? `>`
bool parse_precise_capture(Parser& p, NodeBuilder& out) {
  NodeBuilder cap = p.node(NodeKind::PreciseCapture);
  p.eat_keyword("use", cap);
  if (!p.expect_punct("<", cap)) return false;
  while (!p.peek_punct(">")) {
    if (p.peek_lifetime()) {
      p.parse_lifetime(cap);
    } else if (p.peek_ident() || p.peek_keyword("Self")) {
      cap.add(*p.peek());
      p.bump();
    } else {
      return p.fail("expected lifetime or type parameter");
    }
    if (!p.eat_punct(",", cap)) break;
  }
  if (!p.eat_punct(">", cap)) return p.fail("expected `,` or `>`");
  out.add(cap);
  return true;
}

// Trait-bound modifiers: (`~` `const` | `const`)? `async`? (`?` | `!`)?
bool parse_bound_modifiers(Parser& p, NodeBuilder& out) {
  if (p.eat_punct("~", out)) {
    if (!p.expect_keyword("const", out)) return false;
  } else {
    p.eat_keyword("const", out);
  }
  p.eat_keyword("async", out);
  if (!p.eat_punct("?", out)) p.eat_punct("!", out);
  return true;
}

// TraitBound: ForLifetimes? modifiers ForLifetimes? Path | `(` TraitBound `)`
// `binder` is a `for<...>` the caller has already parsed, or null.
bool parse_trait_bound(Parser& p, NodeBuilder* binder, NodeBuilder& out) {
  DepthGuard g(p);
  if (!g.ok()) return false;
  NodeBuilder bound = p.node(NodeKind::TraitBound);
  if (binder == nullptr && p.peek_group(Delim::Paren)) {
    NodeBuilder group = p.slot();
    Parser in = p.enter_group(&group);
    if (!parse_trait_bound(in, nullptr, group) || !in.finish()) return false;
    bound.add(group);
    p.bump();
    out.add(bound);
    return true;
  }
  bool has_binder = binder != nullptr;
  if (has_binder) {
    bound.add(*binder);
  } else if (p.peek_keyword("for")) {
    if (!parse_for_lifetimes(p, bound)) return false;
    has_binder = true;
  }
  if (!parse_bound_modifiers(p, bound)) return false;
  if (!has_binder && p.peek_keyword("for") && !parse_for_lifetimes(p, bound)) return false;
  if (!parse_path(p, PathStyle::Type, bound)) return false;
  out.add(bound);
  return true;
}

// bound: Lifetime | PreciseCapture | TraitBound
bool parse_bound(Parser& p, NodeBuilder& out) {
  if (p.peek_lifetime()) return p.parse_lifetime(out);
  if (p.peek_keyword("use")) return parse_precise_capture(p, out);
  if (!peek_bound_start(p)) return p.fail("expected bound");
  return parse_trait_bound(p, nullptr, out);
}

// Appends `+` bound pairs to a Bounds node; a `+` followed by nothing that starts a bound is kept
// as a trailing `+`.
bool parse_bounds_rest(Parser& p, bool allow_plus, NodeBuilder& bounds) {
  while (allow_plus && p.eat_punct("+", bounds)) {
    if (!peek_bound_start(p)) break;
    if (!parse_bound(p, bounds)) return false;
  }
  return true;
}

// Bounds: bound (`+` bound)* `+`?   (one bound only where `+` cannot follow)
bool parse_bounds_impl(Parser& p, bool allow_plus, NodeBuilder& out) {
  NodeBuilder bounds = p.node(NodeKind::Bounds);
  if (!parse_bound(p, bounds) || !parse_bounds_rest(p, allow_plus, bounds)) return false;
  out.add(bounds);
  return true;
}

// BareFnArg: Attr* ((ident | `_`) `:`)? (Type | `...`)
bool parse_bare_fn_arg(Parser& p, NodeBuilder& out) {
  NodeBuilder arg = p.node(NodeKind::BareFnArg);
  if (!parse_outer_attrs(p, arg)) return false;
  if ((p.peek_ident() || peek_underscore(p)) && peek_colon(p, 1)) {
    arg.add(*p.peek());
    p.bump();
    p.eat_punct(":", arg);
  }
  if (!p.eat_punct("...", arg) && !parse_type(p, arg)) return false;
  out.add(arg);
  return true;
}

// TypeBareFn: ForLifetimes? `unsafe`? (`extern` Abi?)? `fn` `(` (BareFnArg `,`)* `)`
//             (`->` TypeNoBounds)?
bool parse_bare_fn(Parser& p, NodeBuilder* binder, NodeBuilder& out) {
  NodeBuilder fn = p.node(NodeKind::TypeBareFn);
  if (binder != nullptr) fn.add(*binder);
  p.eat_keyword("unsafe", fn);
  if (p.eat_keyword("extern", fn) && peek_abi(p)) p.take_tree(fn);
  if (!p.expect_keyword("fn", fn)) return false;
  if (!p.peek_group(Delim::Paren)) return p.fail("expected `(`");
  NodeBuilder group = p.slot();
  Parser in = p.enter_group(&group);
  while (!in.at_end()) {
    if (!parse_bare_fn_arg(in, group)) return false;
    if (!in.eat_punct(",", group)) break;
  }
  if (!finish_list(in, ")")) return false;
  fn.add(group);
  p.bump();
  if (p.eat_punct("->", fn) && !parse_type_no_bounds(p, fn)) return false;
  out.add(fn);
  return true;
}

// `for<...>` then a fn-pointer type or a trait object written without `dyn`.
bool parse_for_type(Parser& p, bool allow_plus, NodeBuilder& out) {
  NodeBuilder holder = p.node(NodeKind::Group);
  if (!parse_for_lifetimes(p, holder)) return false;
  NodeBuilder binder = holder.take_last_child();
  if (peek_bare_fn_start(p)) return parse_bare_fn(p, &binder, out);
  NodeBuilder bounds = p.node(NodeKind::Bounds);
  if (!parse_trait_bound(p, &binder, bounds) || !parse_bounds_rest(p, allow_plus, bounds)) {
    return false;
  }
  out.add(wrap(NodeKind::TypeTraitObject, bounds));
  return true;
}

// `impl` Bounds  |  `dyn` Bounds
bool parse_keyword_bounds_type(Parser& p, NodeKind kind, Str keyword, bool allow_plus,
                               NodeBuilder& out) {
  NodeBuilder type = p.node(kind);
  p.eat_keyword(Word(keyword), type);
  if (!parse_bounds_impl(p, allow_plus, type)) return false;
  out.add(type);
  return true;
}

// TypeParen: `(` Type `)`;  TypeTuple: `(` (Type `,`)* Type? `)`;
// and `(Trait) + Bound`, a trait object whose first bound is parenthesised.
bool parse_paren_type(Parser& p, bool allow_plus, NodeBuilder& out) {
  NodeBuilder group = p.slot();
  Parser in = p.enter_group(&group);
  bool tuple = in.at_end();
  while (!in.at_end()) {
    if (!parse_type(in, group)) return false;
    if (!in.eat_punct(",", group)) break;
    tuple = true;
  }
  if (!finish_list(in, ")")) return false;
  p.bump();
  if (tuple) {
    out.add(wrap(NodeKind::TypeTuple, group));
    return true;
  }
  Node& inner = *group.first_child();
  bool path_bound = inner.kind == NodeKind::TypePath &&
                    inner.elems().front().node->child(NodeKind::QSelf) == nullptr;
  if (!allow_plus || !path_bound || !p.peek_punct("+")) {
    out.add(wrap(NodeKind::TypeParen, group));
    return true;
  }
  // The type's path is the bound's: the same node, read as a bound.
  inner.kind = NodeKind::TraitBound;
  NodeBuilder bounds = p.node(NodeKind::Bounds);
  bounds.add(wrap(NodeKind::TraitBound, group));
  if (!parse_bounds_rest(p, true, bounds)) return false;
  out.add(wrap(NodeKind::TypeTraitObject, bounds));
  return true;
}

// TypeSlice: `[` Type `]`;  TypeArray: `[` Type `;` Expr `]`
bool parse_bracket_type(Parser& p, NodeBuilder& out) {
  NodeBuilder group = p.slot();
  Parser in = p.enter_group(&group);
  if (!parse_type(in, group)) return false;
  NodeKind kind = NodeKind::TypeSlice;
  if (in.eat_punct(";", group)) {
    kind = NodeKind::TypeArray;
    if (!parse_expr(in, group)) return false;
  } else if (!in.at_end()) {
    return in.fail("expected `;` or `]`");
  }
  if (!in.finish()) return false;
  p.bump();
  out.add(wrap(kind, group));
  return true;
}

// TypeMacro | TypeTraitObject | TypePath, starting with a path
bool parse_path_type(Parser& p, bool allow_plus, NodeBuilder& out) {
  NodeBuilder path = p.slot();
  if (!parse_path_node(p, PathStyle::Type, path)) return false;
  return parse_type_after_path(p, path, allow_plus, out);
}

// TypeGroup: Group(none)[Type]; a group followed by `::` is the start of a longer path.
bool parse_invisible_type(Parser& p, bool allow_plus, NodeBuilder& out) {
  if (p.peek_punct("::", 1)) return parse_path_type(p, allow_plus, out);
  NodeBuilder group = p.slot();
  Parser in = p.enter_group(&group);
  if (!parse_type(in, group) || !in.finish()) return false;
  p.bump();
  out.add(wrap(NodeKind::TypeGroup, group));
  return true;
}

// TypePtr: `*` (`const` | `mut`) TypeNoBounds
bool parse_ptr_type(Parser& p, NodeBuilder& out) {
  NodeBuilder ptr = p.node(NodeKind::TypePtr);
  p.eat_punct("*", ptr);
  if (!p.eat_keyword("const", ptr) && !p.eat_keyword("mut", ptr)) {
    return p.fail("expected `const` or `mut`");
  }
  if (!parse_type_impl(p, false, ptr)) return false;
  out.add(ptr);
  return true;
}

// TypeRef: `&` Lifetime? `mut`? TypeNoBounds
bool parse_ref_type(Parser& p, NodeBuilder& out) {
  NodeBuilder ref = p.node(NodeKind::TypeRef);
  p.eat_punct("&", ref);
  if (p.peek_lifetime()) p.parse_lifetime(ref);
  p.eat_keyword("mut", ref);
  if (!parse_type_impl(p, false, ref)) return false;
  out.add(ref);
  return true;
}

// Type (or TypeNoBounds when `+` may not follow)
bool parse_type_impl(Parser& p, bool allow_plus, NodeBuilder& out) {
  DepthGuard g(p);
  if (!g.ok()) return false;
  const Token* t = p.peek();
  if (t == nullptr) return p.fail("expected type");
  if (t->kind == TokenKind::Group) {
    switch (t->delim) {
      case Delim::Paren:
        return parse_paren_type(p, allow_plus, out);
      case Delim::Bracket:
        return parse_bracket_type(p, out);
      case Delim::None:
        return parse_invisible_type(p, allow_plus, out);
      case Delim::Brace:
        return p.fail("expected type");
    }
  }
  // One test of the token's kind picks the family of types; each branch then checks what the
  // kind can start.
  if (t->kind == TokenKind::Punct) {
    switch (t->punct) {
      case '!': {
        NodeBuilder never = p.node(NodeKind::TypeNever);
        p.eat_punct("!", never);
        out.add(never);
        return true;
      }
      case '&':
        return parse_ref_type(p, out);
      case '*':
        return parse_ptr_type(p, out);
      case '<':
        return parse_path_type(p, allow_plus, out);
      case ':':
        if (p.peek_punct("::")) return parse_path_type(p, allow_plus, out);
        break;
      default:
        break;
    }
    return p.fail("expected type");
  }
  if (t->kind != TokenKind::Ident) return p.fail("expected type");
  // Most types are paths that start with a plain name: no keyword and not `_`.
  if (t->raw || (!same_text(t->text, Word("_")) && !is_keyword(t->text))) {
    return parse_path_type(p, allow_plus, out);
  }
  if (peek_underscore(p)) {
    NodeBuilder infer = p.node(NodeKind::TypeInfer);
    infer.add(*t);
    p.bump();
    out.add(infer);
    return true;
  }
  if (p.peek_keyword("impl")) {
    return parse_keyword_bounds_type(p, NodeKind::TypeImplTrait, "impl", allow_plus, out);
  }
  if (p.peek_keyword("dyn")) {
    return parse_keyword_bounds_type(p, NodeKind::TypeTraitObject, "dyn", allow_plus, out);
  }
  if (p.peek_keyword("for")) return parse_for_type(p, allow_plus, out);
  if (peek_bare_fn_start(p)) return parse_bare_fn(p, nullptr, out);
  if (peek_path_segment(p)) return parse_path_type(p, allow_plus, out);
  return p.fail("expected type");
}

}  // namespace

// Answers from the token at `n` without consuming anything, and must accept the same starts as
// parse_type_impl; a form added to one needs adding to the other. True promises only a plausible
// start: `unsafe` passes even when no `fn` follows.
bool peek_type_start(const Parser& p, size_t n) {
  const Token* t = p.peek(n);
  if (t == nullptr) return false;
  if (t->kind == TokenKind::Group) return t->delim != Delim::Brace;
  if (t->kind == TokenKind::Punct) {
    return p.peek_punct("!", n) || p.peek_punct("&", n) || p.peek_punct("*", n) ||
           p.peek_punct("<", n) || p.peek_punct("::", n);
  }
  if (t->kind != TokenKind::Ident) return false;
  return peek_path_segment(p, n) || peek_underscore(p, n) || p.peek_keyword("impl", n) ||
         p.peek_keyword("dyn", n) || p.peek_keyword("for", n) || p.peek_keyword("fn", n) ||
         p.peek_keyword("unsafe", n) || p.peek_keyword("extern", n);
}

// Decides both whether parse_bound may go on and whether a `+` was trailing. A new kind of bound
// must be listed here too, or parse_bounds_rest would stop in front of it.
bool peek_bound_start(const Parser& p) {
  if (p.peek_lifetime() || p.peek_group(Delim::Paren) || p.peek_group(Delim::None)) return true;
  if (p.peek_punct("?") || p.peek_punct("~") || p.peek_punct("!") || p.peek_punct("::")) {
    return true;
  }
  return peek_path_segment(p) || p.peek_keyword("for") || p.peek_keyword("const") ||
         p.peek_keyword("async") || p.peek_keyword("use");
}

// TypeMacro | TypeTraitObject (`Path + ...`) | TypePath, after the path
bool parse_type_after_path(Parser& p, NodeBuilder path, bool allow_plus, NodeBuilder& out) {
  // `!=` can follow a type in an expression (`x as T != y`); any other `!` makes a macro.
  if (p.peek_punct("!") && !p.peek_punct("!=")) {
    NodeBuilder mac = p.node(NodeKind::TypeMacro);
    if (!parse_macro_rest(p, path, mac)) return false;
    out.add(mac);
    return true;
  }
  if (allow_plus && p.peek_punct("+") && path.child(NodeKind::QSelf) == nullptr) {
    // `Trait + Send` without `dyn`, as older code writes trait objects.
    NodeBuilder bounds = p.node(NodeKind::Bounds);
    bounds.add(wrap(NodeKind::TraitBound, path));
    if (!parse_bounds_rest(p, true, bounds)) return false;
    out.add(wrap(NodeKind::TypeTraitObject, bounds));
    return true;
  }
  out.add(wrap(NodeKind::TypePath, path));
  return true;
}

// Macro: Path `!` Group(any)[Verbatim]
bool parse_macro_rest(Parser& p, NodeBuilder path, NodeBuilder& out) {
  NodeBuilder mac = p.node(NodeKind::Macro);
  mac.add(path);
  if (!p.expect_punct("!", mac)) return false;
  if (!peek_delimited(p)) return p.fail("expected `(`, `[` or `{`");
  p.take_tree(mac);
  out.add(mac);
  return true;
}

// Type: TypeNoBounds | `impl` Bounds | `dyn`? Bounds
bool parse_type(Parser& p, NodeBuilder& out) {
  return parse_type_impl(p, true, out);
}

// TypeNoBounds: a type that a following `+` does not extend
bool parse_type_no_bounds(Parser& p, NodeBuilder& out) {
  return parse_type_impl(p, false, out);
}

// Bounds: bound (`+` bound)* `+`?
bool parse_bounds(Parser& p, NodeBuilder& out) {
  return parse_bounds_impl(p, true, out);
}

// ForLifetimes: `for` `<` (LifetimeParam `,`)* LifetimeParam? `>`
bool parse_for_lifetimes(Parser& p, NodeBuilder& out) {
  NodeBuilder binder = p.node(NodeKind::ForLifetimes);
  if (!p.expect_keyword("for", binder) || !p.expect_punct("<", binder)) return false;
  while (!p.peek_punct(">")) {
    if (!p.peek_lifetime(outer_attrs_len(p))) return p.fail("expected lifetime");
    if (!parse_lifetime_param(p, binder)) return false;
    if (!p.eat_punct(",", binder)) break;
  }
  if (!p.eat_punct(">", binder)) return p.fail("expected `,` or `>`");
  out.add(binder);
  return true;
}

}  // namespace tw
