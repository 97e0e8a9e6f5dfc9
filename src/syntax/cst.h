// The syntax tree: two arrays, the tokens in source order and the nodes in preorder. A node is a
// kind, the run of tokens it was parsed from and the size of its subtree; its elements, in order,
// are its own tokens and its children. A node keeps every token it was parsed from, so printing
// it copies its run, the input's own tokens and spans.
//
// Spacing is normalised by the parser as the tokens are stored: punctuation that makes one
// multi-character token of the grammar (`::`, `->`, `=>`, `..=`, `&&`, ...) is joint inside and
// alone at its end; every single-character token is alone; a lifetime's apostrophe is joint.
//
// Delimited groups are `Group` nodes (the group's own token first in the run, contents as
// children).
// Tokens that are kept without being interpreted (a macro invocation's body, an attribute's
// arguments, an unparsed run) sit in a `Verbatim` node, which walks never enter.
#pragma once

#include "syntax/token.h"

namespace tw {

// X(Name, entered_by_walks)
// The comment after each kind gives its children in order; `?` optional, `*` repeated,
// `Group(paren)[...]` a Group node with that delimiter and contents.
#define TW_NODE_KINDS(X)                                                                           \
  /* --- generic --- */                                                                            \
  X(Group, true)     /* delim, span; contents */                                                   \
  X(Verbatim, false) /* tokens: kept as given */                                                   \
  X(Lifetime, true)  /* `'` (joint) ident */                                                       \
  /* --- attributes and visibility --- */                                                          \
  X(Attr, true)     /* `#` `!`? Group(bracket)[AttrMeta] */                                        \
  X(AttrMeta, true) /* Path ( `=` Expr | Group(any)[Verbatim] )?  or Group(none)[AttrMeta] */      \
  X(Vis, true)      /* empty | `pub` Group(paren)[`crate`|`self`|`super`|`in` Path]? |             \
                       `crate` | Group(none)[Vis] */                                               \
  /* --- paths --- */                                                                              \
  X(Path, true)  /* QSelf? `::`? Segment (`::` Segment)*; QSelf is followed by `::`; a path from a \
                    macro fragment (`$p::X`) starts with Group(none)[Path] */                      \
  X(QSelf, true) /* `<` Type (`as` Path)? `>` */                                                   \
  X(Segment, true)         /* ident (`::`? GenericArgs | ParenArgs)? */                            \
  X(GenericArgs, true)     /* `<` (arg `,`)* arg? `>`; arg: Lifetime | Type | ConstArg |           \
                              AssocBinding | AssocConstraint */                                    \
  X(ParenArgs, true)       /* Group(paren)[(Type `,`)*] (`->` Type)? */                            \
  X(ConstArg, true)        /* Expr (a literal, a block, `-` literal, ...) */                       \
  X(AssocBinding, true)    /* ident GenericArgs? `=` (Type | ConstArg) */                          \
  X(AssocConstraint, true) /* ident GenericArgs? `:` Bounds */                                     \
  /* --- types --- */                                                                              \
  X(TypeArray, true)       /* Group(bracket)[Type `;` Expr] */                                     \
  X(TypeBareFn, true)      /* ForLifetimes? `unsafe`? (`extern` literal?)? `fn`                    \
                              Group(paren)[(BareFnArg `,`)* ] (`->` Type)? */                      \
  X(BareFnArg, true)       /* Attr* ((ident | `_`) `:`)? (Type | `...`) */                         \
  X(TypeGroup, true)       /* Group(none)[Type] */                                                 \
  X(TypeImplTrait, true)   /* `impl` Bounds */                                                     \
  X(TypeInfer, true)       /* `_` */                                                               \
  X(TypeMacro, true)       /* Macro */                                                             \
  X(TypeNever, true)       /* `!` */                                                               \
  X(TypeParen, true)       /* Group(paren)[Type] */                                                \
  X(TypePath, true)        /* Path */                                                              \
  X(TypePtr, true)         /* `*` (`const` | `mut`) Type */                                        \
  X(TypeRef, true)         /* `&` Lifetime? `mut`? Type */                                         \
  X(TypeSlice, true)       /* Group(bracket)[Type] */                                              \
  X(TypeTraitObject, true) /* `dyn`? Bounds */                                                     \
  X(TypeTuple, true)       /* Group(paren)[(Type `,`)* Type?]  (one element needs its comma) */    \
  X(TypeVerbatim, true)    /* Verbatim */                                                          \
  X(Macro, true)           /* Path `!` Group(any)[Verbatim] */                                     \
  /* --- bounds and generics --- */                                                                \
  X(Bounds, true)     /* bound (`+` bound)* `+`?; bound: TraitBound | Lifetime | PreciseCapture    \
                       */                                                                          \
  X(TraitBound, true) /* modifier? ForLifetimes? Path, or Group(paren)[TraitBound];                \
                         modifier: `?` | `~` `const` | `const` | `async` | `!` */                  \
  X(PreciseCapture, true) /* `use` `<` ((Lifetime | ident) `,`)* `>` */                            \
  X(ForLifetimes, true)   /* `for` `<` (LifetimeParam `,`)* `>` */                                 \
  X(Generics, true)       /* `<` (param `,`)* param? `>`; param: LifetimeParam | TypeParam |       \
                             ConstParam */                                                         \
  X(LifetimeParam, true)  /* Attr* Lifetime (`:` (Lifetime `+`)* Lifetime?)? */                    \
  X(TypeParam, true)      /* Attr* ident (`:` Bounds?)? (`=` Type)? */                             \
  X(ConstParam, true)     /* Attr* `const` ident `:` Type (`=` ConstArg)? */                       \
  X(WhereClause, true)    /* `where` (pred `,`)* pred? */                                          \
  X(PredType, true)       /* ForLifetimes? Type `:` Bounds? */                                     \
  X(PredLifetime, true)   /* Lifetime `:` (Lifetime `+`)* Lifetime? */                             \
  /* --- the derive input --- */                                                                   \
  X(DeriveInput, true)   /* Attr* Vis (`struct`|`enum`|`union`) ident Generics? body, where body:  \
                            struct: WhereClause? FieldsNamed | FieldsUnnamed WhereClause? `;` |    \
                                    WhereClause? `;`                                               \
                            enum:   WhereClause? Group(brace)[(Variant `,`)* Variant?]             \
                            union:  WhereClause? FieldsNamed */                                    \
  X(FieldsNamed, true)   /* Group(brace)[(Field `,`)* Field?] */                                   \
  X(FieldsUnnamed, true) /* Group(paren)[(Field `,`)* Field?] */                                   \
  X(Field, true)         /* Attr* Vis (ident `:`)? Type */                                         \
  X(Variant, true)       /* Attr* Vis ident (FieldsNamed | FieldsUnnamed)? (`=` Expr)? */          \
  /* --- items inside blocks --- */                                                                \
  X(Item, true)      /* Attr* Vis, then the item's tokens and nodes (kind in the keywords) */      \
  X(FnSig, true)     /* qualifiers `fn` ident Generics? Group(paren)[params] (`->` Type)?          \
                        WhereClause? */                                                            \
  X(FnParam, true)   /* Attr* (Pat `:` Type | SelfParam) */                                        \
  X(SelfParam, true) /* `&` Lifetime? `mut`? `self` | `mut`? `self` (`:` Type)? */                 \
  /* --- expressions --- */                                                                        \
  X(ExprLit, true)        /* literal | `true` | `false` */                                         \
  X(ExprPath, true)       /* Path (segments may carry `::` GenericArgs) */                         \
  X(ExprUnary, true)      /* (`-` | `!` | `*`) Expr */                                             \
  X(ExprRef, true)        /* `&` (`raw` (`const`|`mut`) | `mut`)? Expr   (`&&` is two) */          \
  X(ExprBinary, true)     /* Expr op Expr (assignment and compound assignment included) */         \
  X(ExprCast, true)       /* Expr `as` Type */                                                     \
  X(ExprRange, true)      /* Expr? (`..` | `..=`) Expr? */                                         \
  X(ExprCall, true)       /* Expr Group(paren)[(Expr `,`)*] */                                     \
  X(ExprMethodCall, true) /* Expr `.` ident (`::` GenericArgs)? Group(paren)[args] */              \
  X(ExprField, true)      /* Expr `.` (ident | integer literal) */                                 \
  X(ExprAwait, true)      /* Expr `.` `await` */                                                   \
  X(ExprIndex, true)      /* Expr Group(bracket)[Expr] */                                          \
  X(ExprTry, true)        /* Expr `?` */                                                           \
  X(ExprBlock, true)      /* Label? (`unsafe` | `const` | `async` `move`?)? Block */               \
  X(Block, true)          /* Group(brace)[Attr* Stmt*]  (inner attributes first) */                \
  X(Label, true)          /* Lifetime `:` */                                                       \
  X(ExprIf, true)         /* `if` Expr Block (`else` (ExprIf | ExprBlock))? */                     \
  X(ExprLet, true)        /* `let` Pat `=` Expr  (in `if` and `while` conditions) */               \
  X(ExprMatch, true)      /* `match` Expr Group(brace)[Attr* Arm*] */                              \
  X(Arm, true)            /* Attr* Pat (`if` Expr)? `=>` Expr `,`? */                              \
  X(ExprLoop, true)       /* Label? `loop` Block */                                                \
  X(ExprWhile, true)      /* Label? `while` Expr Block */                                          \
  X(ExprFor, true)        /* Label? `for` Pat `in` Expr Block */                                   \
  X(ExprClosure, true)    /* `static`? `async`? `move`? `|` (Pat (`:` Type)? `,`)* `|`             \
                             (`->` Type Block | Expr);  `||` for no parameters */                  \
  X(ClosureParam, true)   /* Attr* Pat (`:` Type)? */                                              \
  X(ExprStruct, true)     /* Path Group(brace)[(FieldValue `,`)* (`..` Expr?)?] */                 \
  X(FieldValue, true)     /* Attr* (ident | integer) (`:` Expr)? */                                \
  X(ExprTuple, true)      /* Group(paren)[(Expr `,`)* Expr?] */                                    \
  X(ExprParen, true)      /* Group(paren)[Expr] */                                                 \
  X(ExprGroup, true)      /* Group(none)[Expr] */                                                  \
  X(ExprArray, true)      /* Group(bracket)[(Expr `,`)*]  or  Group(bracket)[Expr `;` Expr] */     \
  X(ExprBreak, true)      /* `break` Lifetime? Expr? */                                            \
  X(ExprContinue, true)   /* `continue` Lifetime? */                                               \
  X(ExprReturn, true)     /* `return` Expr? */                                                     \
  X(ExprYield, true)      /* `yield` Expr? */                                                      \
  X(ExprMacro, true)      /* Macro */                                                              \
  X(ExprUnderscore, true) /* `_` (on the left of an assignment) */                                 \
  /* --- statements --- */                                                                         \
  X(StmtLet, true)   /* Attr* `let` Pat (`:` Type)? (`=` Expr (`else` Block)?)? `;` */             \
  X(StmtExpr, true)  /* Attr* Expr `;`? */                                                         \
  X(StmtItem, true)  /* Item */                                                                    \
  X(StmtEmpty, true) /* `;` */                                                                     \
  /* --- patterns --- */                                                                           \
  X(PatIdent, true)       /* `ref`? `mut`? ident (`@` Pat)? */                                     \
  X(PatWild, true)        /* `_` */                                                                \
  X(PatRest, true)        /* `..` */                                                               \
  X(PatLit, true)         /* `-`? literal | `true` | `false` */                                    \
  X(PatRange, true)       /* (PatLit|PatPath)? (`..=` | `...` | `..`) (PatLit|PatPath)? */         \
  X(PatRef, true)         /* `&` `mut`? Pat */                                                     \
  X(PatTuple, true)       /* Group(paren)[(Pat `,`)*] */                                           \
  X(PatParen, true)       /* Group(paren)[Pat] */                                                  \
  X(PatSlice, true)       /* Group(bracket)[(Pat `,`)*] */                                         \
  X(PatPath, true)        /* Path */                                                               \
  X(PatTupleStruct, true) /* Path Group(paren)[(Pat `,`)*] */                                      \
  X(PatStruct, true)      /* Path Group(brace)[(FieldPat `,`)* `..`?] */                           \
  X(FieldPat, true)       /* Attr* ((ident | integer) `:` Pat | `ref`? `mut`? ident) */            \
  X(PatOr, true)          /* `|`? Pat (`|` Pat)*  (a leading `|` with one pattern too) */          \
  X(PatMacro, true)       /* Macro */                                                              \
  X(PatGroup, true)       /* Group(none)[Pat] */

enum class NodeKind : uint8_t {
#define TW_KIND_ENUM(name, entered) name,
  TW_NODE_KINDS(TW_KIND_ENUM)
#undef TW_KIND_ENUM
};

const char* node_kind_name(NodeKind kind);

// Whether walks go into a node of this kind (false only for kept-as-given tokens). A table, read
// inline: the walks ask it of every node.
inline constexpr bool kNodeKindEntered[] = {
#define TW_KIND_ENTERED(name, entered) entered,
    TW_NODE_KINDS(TW_KIND_ENTERED)
#undef TW_KIND_ENTERED
};
TW_HOT bool node_kind_entered(NodeKind kind) {
  return kNodeKindEntered[static_cast<uint8_t>(kind)];
}

struct Tree;
struct Node;

// One element of a node, as its walks see it: a token (when `node` is null) or a child node.
struct Elem {
  const Token& tok;  // a token element's token (for a child, a blank token)
  const Node* node;  // the child, or null

  TW_HOT bool is_node() const { return node != nullptr; }
};

// The token a child element refers to as its `tok`: nothing is read from it.
inline constexpr Token kNoToken;

// A node's elements in order, read off the tree's two arrays: the node's token range with its
// children's ranges cut out and the children standing in their place. A child that holds no
// token stands before the token at its position, as it was added before it.
class ElemRange {
 public:
  struct End {};
  class Iter {
   public:
    TW_HOT Iter(const Token* toks, uint32_t tok, uint32_t tok_end, const Node* child,
                const Node* child_end)
        : toks_(toks), tok_(tok), tok_end_(tok_end), child_(child), child_end_(child_end) {}
    TW_HOT Elem operator*() const;
    TW_HOT Iter& operator++();
    TW_HOT bool operator!=(End) const { return tok_ != tok_end_ || child_ != child_end_; }

   private:
    friend class ElemRange;
    const Token* toks_;
    uint32_t tok_;
    uint32_t tok_end_;
    const Node* child_;
    const Node* child_end_;
  };

  TW_HOT ElemRange(const Token* toks, uint32_t tok, uint32_t tok_end, const Node* child,
                   const Node* child_end)
      : first_(toks, tok, tok_end, child, child_end) {}

  TW_HOT Iter begin() const { return first_; }
  TW_HOT End end() const { return End{}; }
  TW_HOT bool empty() const { return !(first_ != End{}); }
  // Counted and found by walking: nodes have a handful of elements.
  size_t size() const;
  Elem operator[](size_t i) const;
  Elem front() const { return *begin(); }
  Elem back() const;

 private:
  Iter first_;
};

// A node of a tree: a kind, the run of the tree's tokens it was parsed from, and its subtree's
// size. Nodes stand in one array in preorder, so a node's descendants are the `size - 1` nodes
// after it, its first child is the next node and each child's next sibling is `size` further.
// A node holds no pointer to another node and owns nothing: it is 24 bytes.
//
// Every token a node holds is in its run, its children's runs included, in source order, so
// printing a node copies its run. A Group node's run starts with the group's own token (its
// delimiter and span), whose length counts the run's other tokens; a Verbatim node's run is the
// tokens kept as given.
struct Node {
  NodeKind kind = NodeKind::Verbatim;
  uint32_t size = 1;       // nodes in its subtree, itself included
  uint32_t tok_begin = 0;  // its run: tree->tokens[tok_begin, tok_end)
  uint32_t tok_end = 0;
  const Tree* tree = nullptr;

  // A node is read where it stands in its tree: its children are the nodes after it. So it is
  // never copied out (code holds `const Node*`); only the tree's array moves nodes, as bytes.
  Node() = default;
  TW_HOT Node(NodeKind k, uint32_t s, uint32_t b, uint32_t e, const Tree* t)
      : kind(k), size(s), tok_begin(b), tok_end(e), tree(t) {}
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // The node's elements: its own tokens and its children, in order (a Group's own token is not
  // one of them).
  TW_HOT ElemRange elems() const;
  // The first child node of this kind, or null.
  const Node* child(NodeKind k) const;
  // All child nodes of this kind, in order.
  FlatList<const Node*> children(NodeKind k) const;
  // The first identifier among the node's own tokens (a name after its attributes), or null.
  const Token* first_ident() const;
  // A Group's delimiter and span.
  TW_HOT Delim delim() const;
  TW_HOT Span span() const;
  // The number of tokens in its run.
  TW_HOT uint32_t token_count() const { return tok_end - tok_begin; }
  // Every token of the node's run (a Verbatim node's: the tokens as given).
  TW_HOT TokenSlice verbatim() const;
  // Its first child and the end of its children, for walks over child nodes only.
  TW_HOT const Node* first_child() const { return this + 1; }
  TW_HOT const Node* children_end() const { return this + size; }
};

// A node's bytes can move: a tree's node array grows by copying.
template <>
inline constexpr bool kRelocatable<Node> = true;

// A syntax tree: its tokens, in source order and with the parser's spacing, and its nodes in
// preorder. Both arrays are the tree's own, in the arena it was made with; nodes refer to the
// tree by address, so a tree stays where it was made.
struct Tree {
  TokenStream tokens;
  FlatList<Node> nodes;

  Tree() = default;
  explicit Tree(TextArena& arena) : tokens(arena), nodes(arena) {}
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;

  // The last node at the top level (what a production parsed), or null for an empty tree.
  const Node* root() const;

  // How far the tree is built, to go back to when a reading that was tried fails.
  struct Mark {
    uint32_t tokens;
    uint32_t nodes;
  };
  Mark mark() const { return Mark{uint32_t(tokens.size()), uint32_t(nodes.size())}; }
  void rewind(Mark m) {
    tokens.resize(m.tokens);
    nodes.resize(m.nodes);
  }
};

// Nodes of a tree, by address.
using NodeRefs = FlatList<const Node*>;

TW_HOT Elem ElemRange::Iter::operator*() const {
  if (child_ != child_end_ && child_->tok_begin == tok_) return Elem{kNoToken, child_};
  return Elem{toks_[tok_], nullptr};
}
TW_HOT ElemRange::Iter& ElemRange::Iter::operator++() {
  if (child_ != child_end_ && child_->tok_begin == tok_) {
    tok_ = child_->tok_end;
    child_ += child_->size;
  } else {
    ++tok_;
  }
  return *this;
}

TW_HOT ElemRange Node::elems() const {
  uint32_t first = kind == NodeKind::Group ? tok_begin + 1 : tok_begin;
  return ElemRange(tree->tokens.data(), first, tok_end, this + 1, this + size);
}
TW_HOT Delim Node::delim() const {
  return tree->tokens[tok_begin].delim;
}
TW_HOT Span Node::span() const {
  return tree->tokens[tok_begin].span;
}
TW_HOT TokenSlice Node::verbatim() const {
  return TokenSlice{tree->tokens.data() + tok_begin, token_count()};
}

// Builds a node of a tree as it is parsed. Tokens go straight into the tree's token array, and a
// node is entered in the node array when it is added to its parent: its run and its subtree are
// what was appended since its first token and its first child. So a production can build a node
// before it knows its parent, or wrap a finished node in a new one (`a + b` once `+` is seen),
// and no node is ever copied or moved, only entered once.
//
// It relies on what recursive descent does anyway: a node's tokens and children are appended in
// source order, and a node is added to its parent before anything after it is appended.
class NodeBuilder {
 public:
  static constexpr uint32_t kUnset = 0xffffffffu;

  NodeKind kind = NodeKind::Verbatim;

  NodeBuilder() = default;
  TW_HOT NodeBuilder(Tree& tree, NodeKind k) : kind(k), tree_(&tree) {}

  TW_HOT Tree& tree() const { return *tree_; }
  TW_HOT void add(const Token& t) {
    uint32_t at = uint32_t(tree_->tokens.size());
    if (at < tok_start_) tok_start_ = at;
    tree_->tokens.push_back(t);
  }
  // Tokens kept as given (a Verbatim node's), copied in one run.
  void add_tokens(const Token* first, const Token* last) {
    uint32_t at = uint32_t(tree_->tokens.size());
    if (first != last && at < tok_start_) tok_start_ = at;
    tree_->tokens.append(first, last);
  }
  // Enters `child` in the tree as this node's next element.
  void add(const NodeBuilder& child);
  // Makes this a Group node whose first token is the group's own, appended now.
  void open_group(Delim delim, Span span);
  // Takes over the elements of `other` (a holder never added) as this node's own.
  void absorb(const NodeBuilder& other);
  // Takes the last child's entry out of the node array, its tokens and descendants staying where
  // they are, and answers it as a builder: to be added again elsewhere (a node parsed before its
  // parent was known), or dropped, which leaves its children in its place.
  NodeBuilder take_last_child();

  // What was added so far, as the tree's nodes see it.
  ElemRange elems() const;
  // The first child added of this kind, or null.
  const Node* child(NodeKind k) const;
  // The last child added, or null; in the tree, so it can be relabelled.
  Node* last_child() const;
  Node* first_child() const;

 private:
  friend class ChainBuilder;

  Tree* tree_ = nullptr;
  uint32_t tok_start_ = kUnset;
  uint32_t node_start_ = kUnset;
  bool opens_group_ = false;
};

// Grows a left-nested chain (`a + b + c`, `x.f().g()[0]`) in place: each link makes the
// expression so far the first child of a new node. Entered one at a time, each link would move
// every node of the chain before it (a parent precedes its descendants), which is quadratic in the
// chain's length; so the links between the first and the last are kept aside and entered together
// by `finish`, in one move. Until then the builder takes tokens and children for its newest link
// only; a parse that fails before `finish` leaves a tree that is dropped anyway.
class ChainBuilder {
 public:
  ChainBuilder(NodeBuilder& e, TextArena& arena) : e_(e), links_(arena) {}
  ChainBuilder(const ChainBuilder&) = delete;
  ChainBuilder& operator=(const ChainBuilder&) = delete;

  // Makes the builder a new node of `kind` whose first child is what the builder was.
  void wrap(NodeKind kind);
  // Enters the links kept aside: the builder is then one like any other, the chain's last link.
  void finish();

 private:
  // A finished link, kept aside: its kind and where its run and its subtree end.
  struct Link {
    NodeKind kind;
    uint32_t tok_end;
    uint32_t node_end;
  };

  NodeBuilder& e_;
  FlatList<Link> links_;
  bool wrapped_ = false;
};

// Appends the node's tokens to `out`, in order, with the node's own spans and spacing.
TW_HOT void print(const Node& node, TokenStream& out) {
  const Token* toks = node.tree->tokens.data();
  out.append(toks + node.tok_begin, toks + node.tok_end);
}
TokenStream print(const Node& node);

// The spans of the first and last token tree the node prints (a group counts as one tree);
// false for a node that prints nothing.
bool first_span(const Node& node, Span* out);
bool last_span(const Node& node, Span* out);
// The node's span: its first token's span joined with its last's (first alone where the spans
// cannot be joined); the call-site span for an empty node.
Span node_span(const Node& node, const SpanJoiner& joiner);

}  // namespace tw
