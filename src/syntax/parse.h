// The parser: recursive descent over a flat token sequence, through a small copyable cursor.
// Errors are values; no exception is thrown for control flow. Every parse function appends what
// it parsed to a node and returns false after recording an error in the shared state.
#pragma once

#include "syntax/cst.h"
#include "syntax/str.h"
#include "syntax/token.h"

namespace tw {

struct Message {
  // A text that outlives the error: one of the engine's own literals, or one made in the
  // invocation's arena.
  Str text;
  Span start;
  Span end;
};

// An ordered, non-empty list of messages once an error happened.
struct Error {
  FlatList<Message> messages;

  static Error at(Span span, Str text) { return over(span, span, text); }
  static Error over(Span start, Span end, Str text) {
    Error e;
    e.messages.push_back(Message{text, start, end});
    return e;
  }
  void combine(const Error& other) {
    for (const Message& m : other.messages)
      messages.push_back(m);
  }
  bool empty() const { return messages.empty(); }
};

// One `::core::compile_error!{"message"}` per message: the path and `!` at the message's start
// span, the brace group and its string literal at its end span.
// The messages' texts are copied into `arena`.
TokenStream to_compile_error(const Error& error, TextArena& arena);

// Parses nested more deeply than this are refused with an error, never a stack overflow.
inline constexpr int kMaxDepth = 256;

struct ParseState {
  // Where the tree goes, and where made-up texts (messages) go.
  Tree* tree = nullptr;
  TextArena* arena = nullptr;
  Error error;
  bool failed = false;
  int depth = 0;
  const SpanJoiner* joiner = nullptr;
  // Span used for "unexpected end of input" at the top level.
  Span end_span;
};

class Parser {
 public:
  // A parser over the token trees ts[begin, end).
  Parser(const TokenStream& ts, size_t begin, size_t end, ParseState& state, Span end_span)
      : ts_(&ts), toks_(ts.data()), pos_(begin), end_(end), st_(&state), end_span_(end_span) {}

  // --- the cursor ---
  TW_HOT bool at_end() const { return pos_ >= end_; }
  // The n-th token tree ahead, or null past the end.
  TW_HOT const Token* peek(size_t n = 0) const {
    // The next token is most of what is asked for.
    if (n == 0) return pos_ < end_ ? toks_ + pos_ : nullptr;
    size_t i = pos_;
    for (size_t k = 0; k < n && i < end_; ++k)
      i += tree_size(toks_[i]);
    return i < end_ ? toks_ + i : nullptr;
  }
  TW_HOT void bump() { pos_ += tree_size(toks_[pos_]); }
  TW_HOT size_t pos() const { return pos_; }
  TW_HOT void set_pos(size_t p) { pos_ = p; }
  const TokenStream& stream() const { return *ts_; }
  ParseState& state() const { return *st_; }
  TextArena& arena() const { return *st_->arena; }
  // A new node of the tree being parsed.
  TW_HOT NodeBuilder node(NodeKind kind) const { return NodeBuilder(*st_->tree, kind); }
  // An empty node of the tree being parsed, for a production to fill or for a node to be
  // assigned to.
  TW_HOT NodeBuilder slot() const { return NodeBuilder(*st_->tree, NodeKind::Verbatim); }

  // --- queries (never consume) ---
  // Punctuation `op` (one to three characters) starts here; for several characters each but the
  // last must be joint. `peek_punct("<")` is also true at the start of `<=` or `<<`.
  bool peek_punct(Word op, size_t n = 0) const;
  // A keyword or reserved word (not raw).
  bool peek_keyword(Word kw, size_t n = 0) const;
  // An identifier that is not a keyword (raw identifiers are always identifiers).
  bool peek_ident(size_t n = 0) const;
  // Any identifier, keywords included.
  bool peek_any_ident(size_t n = 0) const;
  bool peek_lifetime(size_t n = 0) const;
  bool peek_literal(size_t n = 0) const;
  bool peek_group(Delim d, size_t n = 0) const;

  // --- consuming (append the tokens to `into`, spacing normalised) ---
  bool eat_punct(Word op, NodeBuilder& into);
  bool eat_keyword(Word kw, NodeBuilder& into);
  // Appends the current token tree unchanged (a group with all its contents as a Verbatim node
  // inside a Group node; any other token as a token).
  void take_tree(NodeBuilder& into);
  // Consumes an identifier (not a keyword) or fails with "expected identifier".
  bool expect_ident(NodeBuilder& into);
  bool expect_punct(Word op, NodeBuilder& into);
  bool expect_keyword(Word kw, NodeBuilder& into);
  // Lifetime `'name` as a Lifetime node appended to `into`.
  bool parse_lifetime(NodeBuilder& into);

  // A parser over the contents of the group at the cursor (which must be a group), and the
  // Group node for it. The caller parses the contents, calls `finish` on the inner parser
  // (which fails on leftover tokens), appends the group node, then bumps this parser.
  Parser enter_group(NodeBuilder* group_node) const;
  // Fails with "unexpected token" unless every token was consumed.
  bool finish();

  // Records an error at the current token (or at the end of the enclosing group). The message
  // is one of the engine's literals or a text in the arena.
  bool fail(Str message);
  bool fail_at(Span span, Str message);
  bool failed() const { return st_->failed; }
  Span current_span() const;

  // Depth guard: `if (!p.enter()) return false;` ... `p.leave();`
  TW_HOT bool enter() {
    if (st_->depth >= kMaxDepth) return too_deep();
    ++st_->depth;
    return true;
  }
  TW_HOT void leave() { --st_->depth; }

 private:
  bool peek_punct_run(Word op, size_t n) const;
  bool too_deep();

  const TokenStream* ts_;
  // The stream's first token, kept so that the lookahead reads the array with no load of the
  // stream in between: peeking is most of what parsing does.
  const Token* toks_;
  size_t pos_;
  size_t end_;
  ParseState* st_;
  Span end_span_;
};

// RAII depth guard for recursive productions.
class DepthGuard {
 public:
  TW_HOT explicit DepthGuard(Parser& p) : p_(p), ok_(p.enter()) {}
  TW_HOT ~DepthGuard() {
    if (ok_) p_.leave();
  }
  TW_HOT bool ok() const { return ok_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  Parser& p_;
  bool ok_;
};

bool is_keyword(Text word);
inline bool is_keyword(Str word) {
  return is_keyword(Text(word));
}
// A normalised copy of a punctuation token: alone, or joint when `joint`.
TW_HOT Token punct_token(const Token& t, bool joint) {
  Token out = t;
  out.spacing = joint ? Spacing::Joint : Spacing::Alone;
  return out;
}

// --- productions (each appends one node to `out`) ---
// Types, paths, generics and bounds.
bool parse_type(Parser& p, NodeBuilder& out);
// A type without a leading `+`-bound list (after `&`, `*const`, in `as` casts).
bool parse_type_no_bounds(Parser& p, NodeBuilder& out);
enum class PathStyle {
  Type,  // generic arguments without `::` (and `Fn(A) -> B`)
  Expr,  // generic arguments only after `::` (turbofish)
  Mod,   // no generic arguments (visibility, attributes)
};
bool parse_path(Parser& p, PathStyle style, NodeBuilder& out);
bool parse_generic_args(Parser& p, NodeBuilder& out);
bool parse_bounds(Parser& p, NodeBuilder& out);
bool parse_generics(Parser& p, NodeBuilder& out);
bool parse_where_clause(Parser& p, NodeBuilder& out);
bool parse_where_predicate(Parser& p, NodeBuilder& out);
bool parse_type_param(Parser& p, NodeBuilder& out);
bool parse_for_lifetimes(Parser& p, NodeBuilder& out);
// Attributes, visibility, the derive input and items.
bool parse_outer_attrs(Parser& p, NodeBuilder& into);  // appends zero or more Attr nodes
bool parse_inner_attrs(Parser& p, NodeBuilder& into);
bool parse_visibility(Parser& p, NodeBuilder& out);  // always appends a Vis node (maybe empty)
bool parse_derive_input(Parser& p, NodeBuilder& out);
bool parse_item(Parser& p, NodeBuilder& out);
bool peek_item(const Parser& p);  // an item starts here (after its attributes)
// Expressions, statements and patterns.
bool parse_expr(Parser& p, NodeBuilder& out);
// An expression where a struct literal may not stand (`if`, `match`, `while` heads).
bool parse_expr_no_struct(Parser& p, NodeBuilder& out);
bool parse_block(Parser& p, NodeBuilder& out);
bool parse_pattern(Parser& p, NodeBuilder& out);  // with top-level `|` alternatives
bool parse_pattern_no_alt(Parser& p, NodeBuilder& out);
bool parse_const_arg(Parser& p, NodeBuilder& out);  // a const generic argument

// Parses all of `ts` with `production` into `tree` (an empty tree); every token must be consumed.
// The tree's root is the last node the production added. Texts the parse makes up go in `arena`.
using Production = bool (*)(Parser&, NodeBuilder&);
bool parse_all(const TokenStream& ts, Production production, const SpanJoiner& joiner,
               TextArena& arena, Tree* tree, Error* error);

}  // namespace tw
