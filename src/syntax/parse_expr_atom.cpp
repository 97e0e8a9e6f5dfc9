// Expression atoms: literals, paths and what follows a path (struct literals, macro calls),
// parenthesised and bracketed groups, blocks, closures and the jump expressions. The control
// flow expressions are in parse_expr_control.cpp.
#include <utility>

#include "syntax/parse_expr_internal.h"
#include "syntax/str.h"

namespace tw {

// Callers test this apart from peek_ident, so that `_` is refused as a field or method name;
// parse_atom turns it into an expression of its own.
bool peek_underscore_token(const Parser& p, size_t n) {
  return p.peek_keyword("_", n);
}

// `:` also matches the first half of `::`, so the second test keeps a path separator from being
// read as the colon of a label, field value or closure parameter type.
bool peek_single_colon(const Parser& p, size_t n) {
  return p.peek_punct(":", n) && !p.peek_punct("::", n);
}

bool parse_outer_attrs_opt(Parser& p, NodeBuilder& into) {
  // True means nothing went wrong, not that an attribute was found. `#!` starts an inner attribute
  // and is left at the cursor for the caller.
  if (!p.peek_punct("#") || p.peek_punct("!", 1)) return true;
  return parse_outer_attrs(p, into);
}

bool peek_macro_call(const Parser& p) {
  // Pure lookahead: n counts tokens from the cursor, and `::` is two of them. For
  // `std::println!(x)` n goes 0, 1 after `std`, 3 after `::`, 4 after `println`; `!` is at 4 and
  // the group at 5. Generic arguments end the scan, since `<` is not an identifier.
  size_t n = 0;
  if (p.peek_punct("::")) n = 2;
  while (true) {
    if (!p.peek_any_ident(n)) return false;
    ++n;
    if (!p.peek_punct("::", n)) break;
    n += 2;
  }
  if (!p.peek_punct("!", n) || p.peek_punct("!=", n)) return false;
  const Token* body = p.peek(n + 1);
  return body != nullptr && body->kind == TokenKind::Group && body->delim != Delim::None;
}

bool can_begin_expr(const Parser& p, const ExprCtx& ctx) {
  // Decides whether an optional operand follows, as after `..`, `break` or `return`. It consumes
  // nothing, and a false answer means the operand is absent, not that the input is wrong.
  const Token* t = p.peek();
  if (t == nullptr) return false;
  switch (t->kind) {
    case TokenKind::Literal:
      return true;
    case TokenKind::Group:
      // With no_struct set, a `{` belongs to the construct around the expression: in `for i in 0..
      // {}` the range must stay open and leave the braces for the loop body.
      return t->delim != Delim::Brace || !ctx.no_struct;
    case TokenKind::Ident: {
      // A raw identifier such as `r#match` is a plain name even when its text is a keyword.
      // Keywords outside the list, such as `as` or `else`, end the expression.
      if (t->raw || !is_keyword(t->text)) return true;
      constexpr Str kStarters[] = {"true",  "false",  "self",  "Self",     "super",
                                   "crate", "if",     "match", "loop",     "while",
                                   "for",   "unsafe", "const", "async",    "static",
                                   "move",  "return", "break", "continue", "yield"};
      for (Str k : kStarters) {
        if (t->text == k) return true;
      }
      return ctx.allow_let && t->text == "let";
    }
    case TokenKind::Punct:
      switch (t->punct) {
        // Only the first character is tested, so `&&x` and `||` are covered too. `|` opens a
        // closure and `<` a qualified path such as `<T as Tr>::f`.
        case '-':
        case '!':
        case '*':
        case '&':
        case '|':
        case '<':
          return true;
        case '.':
          // A single `.` continues an expression and cannot start one; `..` and `..=` start a
          // range without a lower bound.
          return p.peek_punct("..") && !p.peek_punct("...");
        case ':':
          return p.peek_punct("::");
        case '\'':
          // A lifetime here is the label of a loop or block, which parse_atom reads.
          return p.peek_lifetime();
        default:
          return false;
      }
  }
  return false;
}

// The first child node of this kind among `elems`, or null.
const Node* child_in(ElemRange elems, NodeKind kind) {
  for (Elem e : elems) {
    if (e.node != nullptr && e.node->kind == kind) return e.node;
  }
  return nullptr;
}

bool is_block_like(const NodeBuilder& e) {
  // parse_stmt_expr uses the answer to end a statement without `;`. Without it, `if a {} -1` would
  // be read as a subtraction instead of two statements.
  NodeKind kind = e.kind;
  ElemRange elems = e.elems();
  // A `$e:expr` or `$b:block` keeps the nature of what it holds.
  while (kind == NodeKind::ExprGroup) {
    // Each turn goes one level down, from ExprGroup through its Group to the expression
    // parse_expr_group stored there, so nested macro groups are unwrapped without recursion. A
    // group that is empty or starts with a bare token is not block-like.
    const Node* group = child_in(elems, NodeKind::Group);
    if (group == nullptr || group->elems().empty() || !group->elems().front().is_node()) {
      return false;
    }
    const Node* inner = group->elems().front().node;
    kind = inner->kind;
    elems = inner->elems();
  }
  switch (kind) {
    case NodeKind::ExprIf:
    case NodeKind::ExprMatch:
    case NodeKind::ExprLoop:
    case NodeKind::ExprWhile:
    case NodeKind::ExprFor:
      return true;
    case NodeKind::ExprBlock:
      // An async block is a value like any other and needs its `;`.
      for (Elem el : elems) {
        // parse_block_expr adds the keyword directly to the block's elements, so it is found here
        // as a token. `unsafe` and `const` blocks stay block-like.
        if (!el.is_node() && el.tok.is_ident("async")) return false;
      }
      return true;
    case NodeKind::ExprMacro: {
      // Follows the shape parse_path_expr builds: ExprMacro, then Macro, then Group. `m! {}` ends
      // a statement by itself, while `m!()` and `m![]` do not.
      const Node* mac = child_in(elems, NodeKind::Macro);
      const Node* body = mac != nullptr ? mac->child(NodeKind::Group) : nullptr;
      return body != nullptr && body->delim() == Delim::Brace;
    }
    default:
      return false;
  }
}

// Label: Lifetime `:`
bool parse_label(Parser& p, NodeBuilder& out) {
  NodeBuilder label = p.node(NodeKind::Label);
  if (!p.parse_lifetime(label)) return false;
  if (!peek_single_colon(p)) return p.fail("expected `:`");
  p.eat_punct(":", label);
  out.add(label);
  return true;
}

// Macro: Path `!` Group(any)[Verbatim], with the path already parsed
bool parse_macro_body(Parser& p, NodeBuilder path, NodeBuilder& out) {
  // The caller must already have seen `!` followed by a delimited group, because nothing is
  // checked here and the result is always true. The group is taken as it stands, without parsing
  // its tokens as expressions.
  NodeBuilder mac = p.node(NodeKind::Macro);
  mac.add(path);
  p.eat_punct("!", mac);
  p.take_tree(mac);
  out.add(mac);
  return true;
}

void take_token_expr(Parser& p, NodeKind kind, NodeBuilder& result) {
  // The cursor must be on a token, as it is dereferenced unchecked. Functions here that take
  // `result` replace that builder with the finished expression, whereas those that take `out`
  // append a child to it.
  NodeBuilder n = p.node(kind);
  n.add(*p.peek());
  p.bump();
  result = n;
}

namespace {

// GroupedExpr | TupleExpr: Group(paren)[Expr] | Group(paren)[(Expr `,`)* Expr?]
bool parse_paren(Parser& p, NodeBuilder& result) {
  NodeBuilder group = p.slot();
  Parser in = p.enter_group(&group);
  // Only an empty group or a comma makes a tuple: `()` starts as one, `(a)` never sets the flag
  // and becomes ExprParen, and `(a,)` sets it at the comma.
  bool tuple = in.at_end();
  while (!in.at_end()) {
    NodeBuilder e = p.slot();
    // A fresh context lifts no_struct inside the delimiters, so `if (S { x: 1 }) == s {}` can hold
    // a struct literal where the bare condition cannot.
    if (!parse_expr_ctx(in, ExprCtx{}, e)) return false;
    group.add(e);
    if (in.at_end()) break;
    if (!in.expect_punct(",", group)) return false;
    tuple = true;
  }
  if (!in.finish()) return false;
  NodeBuilder n = p.node(tuple ? NodeKind::ExprTuple : NodeKind::ExprParen);
  n.add(group);
  // `in` walked the contents while `p` stayed on the group, so `p` must step over it here or the
  // same group would be read again as call arguments.
  p.bump();
  result = n;
  return true;
}

// ArrayExpr: Group(bracket)[(Expr `,`)* Expr?] | Group(bracket)[Expr `;` Expr]
bool parse_array(Parser& p, NodeBuilder& result) {
  NodeBuilder group = p.slot();
  Parser in = p.enter_group(&group);
  if (!in.at_end()) {
    NodeBuilder first = p.slot();
    if (!parse_expr_ctx(in, ExprCtx{}, first)) return false;
    group.add(first);
    // The token after the first element settles the form: `[0; 4]` is a repeat, `[a, b]` a list.
    // Both become ExprArray, and the `;` kept in the group is what tells them apart.
    if (in.eat_punct(";", group)) {
      NodeBuilder len = p.slot();
      if (!parse_expr_ctx(in, ExprCtx{}, len)) return false;
      group.add(len);
    } else if (!in.at_end()) {
      if (!in.expect_punct(",", group) || !parse_expr_list(in, group)) return false;
    }
  }
  if (!in.finish()) return false;
  NodeBuilder n = p.node(NodeKind::ExprArray);
  n.add(group);
  p.bump();
  result = n;
  return true;
}

// Group(none)[Expr]: an expression passed through a declarative macro (`$e:expr`, `$b:block`)
bool parse_expr_group(Parser& p, NodeBuilder& result) {
  // The invisible group is kept in the tree because it holds precedence: with `$e` standing for `1
  // + 2`, `$e * 2` is 6, and without the group it would read as `1 + 2 * 2`, which is 5.
  NodeBuilder group = p.slot();
  Parser in = p.enter_group(&group);
  NodeBuilder e = p.slot();
  if (!parse_expr_ctx(in, ExprCtx{}, e) || !in.finish()) return false;
  group.add(e);
  NodeBuilder n = p.node(NodeKind::ExprGroup);
  n.add(group);
  p.bump();
  result = n;
  return true;
}

// FieldValue: Attr* (ident | integer) (`:` Expr)?
bool parse_field_value(Parser& p, NodeBuilder& out) {
  NodeBuilder fv = p.node(NodeKind::FieldValue);
  if (!parse_outer_attrs_opt(p, fv)) return false;
  const Token* t = p.peek();
  bool index = t != nullptr && t->kind == TokenKind::Literal && t->lit == LitKind::Int;
  // At the end of input `index` is false and there is no identifier, so this also keeps the null
  // `t` from being dereferenced below.
  if (!index && (!p.peek_ident() || peek_underscore_token(p))) {
    return p.fail("expected field name");
  }
  fv.add(*t);
  p.bump();
  if (peek_single_colon(p)) {
    p.eat_punct(":", fv);
    NodeBuilder value = p.slot();
    if (!parse_expr_ctx(p, ExprCtx{}, value)) return false;
    fv.add(value);
  } else if (index) {
    // Shorthand works for names only: `S { x }` stands for `x: x`, but `S { 0 }` names no value.
    return p.fail("expected `:`");
  }
  out.add(fv);
  return true;
}

// StructExpr: Path Group(brace)[(FieldValue `,`)* FieldValue? (`..` Expr?)?]
bool parse_struct_body(Parser& p, NodeBuilder path, NodeBuilder& result) {
  NodeBuilder n = p.node(NodeKind::ExprStruct);
  n.add(path);
  NodeBuilder group = p.slot();
  Parser in = p.enter_group(&group);
  while (!in.at_end()) {
    // `..=` and `...` also begin with `..`; they fall through to parse_field_value, which refuses
    // them as field names.
    if (in.peek_punct("..") && !in.peek_punct("..=") && !in.peek_punct("...")) {
      in.eat_punct("..", group);
      if (!in.at_end()) {
        NodeBuilder base = p.slot();
        if (!parse_expr_ctx(in, ExprCtx{}, base)) return false;
        group.add(base);
      }
      // The base must come last. Leaving the loop here lets finish refuse whatever follows it,
      // even a comma.
      break;
    }
    if (!parse_field_value(in, group)) return false;
    if (in.at_end()) break;
    if (!in.expect_punct(",", group)) return false;
  }
  if (!in.finish()) return false;
  n.add(group);
  p.bump();
  result = n;
  return true;
}

// PathExpr | StructExpr | MacroInvocation: Path (Group(brace)[..] | `!` Group(any)[Verbatim])?
bool parse_path_expr(Parser& p, const ExprCtx& ctx, NodeBuilder& result) {
  // The path is parsed into an ExprPath before its role is known. If a macro body or struct body
  // follows, take_last_child moves the path into the new node and the holder is dropped.
  NodeBuilder holder = p.node(NodeKind::ExprPath);
  if (!parse_path(p, PathStyle::Expr, holder)) return false;
  if (p.peek_punct("!") && !p.peek_punct("!=")) {
    const Token* body = p.peek(1);
    if (body != nullptr && body->kind == TokenKind::Group && body->delim != Delim::None) {
      NodeBuilder n = p.node(NodeKind::ExprMacro);
      parse_macro_body(p, holder.take_last_child(), n);
      result = n;
      return true;
    }
  }
  // In `match x {}` the braces are the match body, so under no_struct the path ends here and
  // leaves them unread.
  if (!ctx.no_struct && p.peek_group(Delim::Brace)) {
    return parse_struct_body(p, holder.take_last_child(), result);
  }
  result = holder;
  return true;
}

// ClosureParam: Attr* PatternNoTopAlt (`:` Type)?
bool parse_closure_param(Parser& p, NodeBuilder& out) {
  NodeBuilder param = p.node(NodeKind::ClosureParam);
  if (!parse_outer_attrs_opt(p, param)) return false;
  // A top-level `|` cannot be part of the pattern, since it closes the parameter list: in `|a| b`
  // the parameter is `a` alone.
  if (!parse_pattern_no_alt(p, param)) return false;
  if (peek_single_colon(p)) {
    p.eat_punct(":", param);
    if (!parse_type(p, param)) return false;
  }
  out.add(param);
  return true;
}

// ClosureExpr: `static`? `async`? `move`? (`||` | `|` (ClosureParam `,`)* ClosureParam? `|`)
//              (`->` TypeNoBounds Block | Expr)
bool parse_closure(Parser& p, const ExprCtx& ctx, NodeBuilder& result) {
  NodeBuilder n = p.node(NodeKind::ExprClosure);
  p.eat_keyword("static", n);
  p.eat_keyword("async", n);
  p.eat_keyword("move", n);
  // `||` is an empty parameter list, taken whole. Otherwise the loop condition closes an empty `|
  // |` or a list with a trailing comma, and the test after a parameter closes the rest.
  if (!p.eat_punct("||", n)) {
    if (!p.expect_punct("|", n)) return false;
    while (!p.eat_punct("|", n)) {
      if (!parse_closure_param(p, n)) return false;
      if (p.eat_punct("|", n)) break;
      if (!p.peek_punct(",")) return p.fail("expected `,` or `|`");
      p.eat_punct(",", n);
    }
  }
  if (p.eat_punct("->", n)) {
    // With a return type the body must be a block.
    if (!parse_type_no_bounds(p, n) || !parse_block(p, n)) return false;
  } else {
    // no_struct carries over to the body, because a closure without a return type has no delimiter
    // of its own to shield a following `{`.
    ExprCtx body_ctx = ctx;
    body_ctx.allow_let = false;
    NodeBuilder body = p.slot();
    if (!parse_expr_ctx(p, body_ctx, body)) return false;
    n.add(body);
  }
  result = n;
  return true;
}

// BreakExpr: `break` Lifetime? Expr? | ContinueExpr: `continue` Lifetime? |
// ReturnExpr: `return` Expr? | YieldExpr: `yield` Expr?
bool parse_jump(Parser& p, const ExprCtx& ctx, NodeBuilder& result) {
  // The fallback to ExprYield relies on keyword_atom sending only these four keywords here.
  const Token& kw = *p.peek();
  NodeKind kind = kw.text == "break"      ? NodeKind::ExprBreak
                  : kw.text == "continue" ? NodeKind::ExprContinue
                  : kw.text == "return"   ? NodeKind::ExprReturn
                                          : NodeKind::ExprYield;
  NodeBuilder n = p.node(kind);
  n.add(kw);
  p.bump();
  bool labelled = kind == NodeKind::ExprBreak || kind == NodeKind::ExprContinue;
  // After `break` or `continue` a lifetime is the jump target. After `return` or `yield` it is
  // left for the value, as in `return 'a: loop {}`.
  if (labelled && p.peek_lifetime() && !p.parse_lifetime(n)) return false;
  ExprCtx value_ctx = ctx;
  value_ctx.allow_let = false;
  if (kind != NodeKind::ExprContinue && can_begin_expr(p, value_ctx)) {
    NodeBuilder value = p.slot();
    if (!parse_expr_ctx(p, value_ctx, value)) return false;
    n.add(value);
  }
  result = n;
  return true;
}

// ExprBlock: (`unsafe` | `const` | `async` `move`?)? Block
bool parse_block_expr(Parser& p, NodeBuilder& result) {
  NodeBuilder n = p.node(NodeKind::ExprBlock);
  // The chain stops at the first keyword it takes, so `move` is tried only after `async`, and a
  // bare `{` passes through with none taken.
  if (!p.eat_keyword("unsafe", n) && !p.eat_keyword("const", n) && p.eat_keyword("async", n)) {
    p.eat_keyword("move", n);
  }
  if (!parse_block(p, n)) return false;
  result = n;
  return true;
}

// `async` `move`? followed by a block (an async block) or by `|` (an async closure).
bool peek_async_block(const Parser& p) {
  // Offsets count from `async` at 0: the brace is at 1 in `async {}` and at 2 in `async move {}`.
  size_t n = p.peek_keyword("move", 1) ? 2 : 1;
  return p.peek_group(Delim::Brace, n);
}

enum class KeywordAtom : uint8_t {
  None,
  Literal,
  Path,
  If,
  Match,
  Loop,
  Block,
  Async,
  Closure,
  Jump
};

// Which atom the keyword starts. Apart from the parse, which recurses: at -O0 each comparison's
// inlined temporaries take stack of their own, a few kilobytes a level if they stood there.
KeywordAtom keyword_atom(Str kw) {
  if (kw == "true" || kw == "false") return KeywordAtom::Literal;
  if (kw == "self" || kw == "Self" || kw == "super" || kw == "crate") return KeywordAtom::Path;
  if (kw == "if") return KeywordAtom::If;
  if (kw == "match") return KeywordAtom::Match;
  if (kw == "loop" || kw == "while" || kw == "for") return KeywordAtom::Loop;
  if (kw == "unsafe" || kw == "const") return KeywordAtom::Block;
  if (kw == "async") return KeywordAtom::Async;
  if (kw == "static" || kw == "move") return KeywordAtom::Closure;
  if (kw == "break" || kw == "continue" || kw == "return" || kw == "yield") {
    return KeywordAtom::Jump;
  }
  // `let` ends up here too: parse_expr_prec handles it before any atom is read, so one that
  // reaches this point is an error.
  return KeywordAtom::None;
}

// The atoms that start with a keyword.
bool parse_keyword_atom(Parser& p, const ExprCtx& ctx, NodeBuilder& result) {
  // parse_atom has already checked that a token is present and that it is a keyword not written
  // raw.
  switch (keyword_atom(p.peek()->text.view())) {
    case KeywordAtom::Literal:
      take_token_expr(p, NodeKind::ExprLit, result);
      return true;
    case KeywordAtom::Path:
      return parse_path_expr(p, ctx, result);
    case KeywordAtom::If:
      return parse_if(p, result);
    case KeywordAtom::Match:
      return parse_match(p, result);
    case KeywordAtom::Loop:
      // A null label marks an unlabelled loop; parse_atom passes a real one after reading it.
      return parse_loop(p, nullptr, result);
    case KeywordAtom::Block:
      if (!p.peek_group(Delim::Brace, 1)) {
        // Steps past the keyword first, so that the failure is raised at the token where the brace
        // was expected.
        p.bump();
        return p.fail("expected `{`");
      }
      return parse_block_expr(p, result);
    case KeywordAtom::Async:
      if (peek_async_block(p)) return parse_block_expr(p, result);
      return parse_closure(p, ctx, result);
    case KeywordAtom::Closure:
      return parse_closure(p, ctx, result);
    case KeywordAtom::Jump:
      return parse_jump(p, ctx, result);
    case KeywordAtom::None:
      break;
  }
  return p.fail("expected expression");
}

}  // namespace

// Atom: literal | path | struct literal | macro call | group | tuple | array | block |
//       labelled loop or block | closure | control flow | jump | `_`
bool parse_atom(Parser& p, const ExprCtx& ctx, NodeBuilder& result) {
  // Reads the atom only. Calls, fields, indexing and `?` are left to parse_trailers, which lets
  // parse_stmt_expr stop after a block-like atom.
  const Token* t = p.peek();
  if (t == nullptr) return p.fail("expected expression");
  switch (t->kind) {
    case TokenKind::Literal:
      take_token_expr(p, NodeKind::ExprLit, result);
      return true;
    case TokenKind::Group:
      switch (t->delim) {
        case Delim::Paren:
          return parse_paren(p, result);
        case Delim::Bracket:
          return parse_array(p, result);
        case Delim::Brace:
          return parse_block_expr(p, result);
        case Delim::None:
          return parse_expr_group(p, result);
      }
      return false;
    case TokenKind::Ident:
      // Tested before the keyword and path branches, neither of which builds an ExprUnderscore.
      if (peek_underscore_token(p)) {
        take_token_expr(p, NodeKind::ExprUnderscore, result);
        return true;
      }
      if (!t->raw && is_keyword(t->text)) return parse_keyword_atom(p, ctx, result);
      return parse_path_expr(p, ctx, result);
    case TokenKind::Punct:
      // This matches `||` as well; parse_closure tells the two apart. Prefix operators such as `-`
      // are taken by parse_unary before an atom is read.
      if (p.peek_punct("|")) return parse_closure(p, ctx, result);
      if (p.peek_punct("::") || p.peek_punct("<")) return parse_path_expr(p, ctx, result);
      if (p.peek_lifetime()) {
        NodeBuilder holder = p.slot();
        if (!parse_label(p, holder)) return false;
        return parse_loop(p, &holder, result);
      }
      return p.fail("expected expression");
  }
  return p.fail("expected expression");
}

}  // namespace tw
