// The syntax tree: every node is a kind tag and an ordered list of elements, each either a token
// or a child node. A node keeps every token it was parsed from, in source order, so printing is
// an in-order walk that re-emits the input's own tokens and spans.
//
// Spacing is normalised by the parser as the tokens are stored: punctuation that makes one
// multi-character token of the grammar (`::`, `->`, `=>`, `..=`, `&&`, ...) is joint inside and
// alone at its end; every single-character token is alone; a lifetime's apostrophe is joint.
//
// Delimited groups are `Group` nodes (delimiter and span on the node, contents as children).
// Tokens that are kept without being interpreted (a macro invocation's body, an attribute's
// arguments, an unparsed run) sit in a `Verbatim` node, which walks never enter.
#pragma once

#include <new>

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

struct Node;

// Points at one node in the tree's arena and reads like a pointer to it; copies are deep (made in
// the same arena). Most elements of a tree are tokens with an empty box, so an empty box is one
// null pointer. Nothing is ever freed through a box: the arena releases the whole tree at once,
// so a box, an element and a list of elements need no destructor, and dropping a tree is free.
class NodeBox {
 public:
  TW_HOT NodeBox() {}
  // Defined below Node: they need the complete type.
  // Nodes are taken by reference all the way to their place: each move of a node is several
  // calls at -O0. The node is put in `arena`.
  NodeBox(TextArena& arena, Node&& n);
  NodeBox(const NodeBox& other);
  NodeBox& operator=(const NodeBox& other);
  TW_HOT NodeBox(NodeBox&& other) noexcept : node_(other.node_) { other.node_ = nullptr; }
  TW_HOT NodeBox& operator=(NodeBox&& other) noexcept {
    Node* taken = other.node_;
    other.node_ = nullptr;
    node_ = taken;
    return *this;
  }
  ~NodeBox() = default;

  TW_HOT explicit operator bool() const { return node_ != nullptr; }
  TW_HOT Node& operator*() { return *node_; }
  TW_HOT const Node& operator*() const { return *node_; }
  TW_HOT Node* operator->() { return node_; }
  TW_HOT const Node* operator->() const { return node_; }
  // The node, or null.
  TW_HOT Node* get() { return node_; }
  TW_HOT const Node* get() const { return node_; }

 private:
  Node* node_ = nullptr;
};

// One element of a node: a token (when `node` is empty) or a child node.
struct Elem {
  Token tok;
  NodeBox node;

  TW_HOT Elem() {}
  TW_HOT explicit Elem(const Token& t) : tok(t) {}

  TW_HOT bool is_node() const { return static_cast<bool>(node); }
};

// An element is a token and a pointer, and owns nothing: its bytes can move.
template <>
inline constexpr bool kRelocatable<Elem> = true;

// A node and every list in it take their storage from the arena the node was made with. A node
// made with no arena (a placeholder, or a small node standing alone) keeps its tokens in lists of
// its own; it cannot be given child nodes, and what is assigned to it or from it is copied into
// the storage of the node assigned to.
struct Node {
  NodeKind kind = NodeKind::Verbatim;
  Delim delim = Delim::None;  // Group
  Span span;                  // Group: the group's span
  FlatList<Elem> elems;
  TokenStream verbatim;  // Verbatim: the tokens

  Node() = default;
  TW_HOT Node(TextArena& arena, NodeKind k) : kind(k), elems(arena), verbatim(arena) {}
  // Written out so that moves and drops are inlined at -O0: a node is moved at least once on
  // its way into the tree, and its lists own nothing in the tree's arena.
  TW_HOT Node(Node&& other) noexcept
      : kind(other.kind),
        delim(other.delim),
        span(other.span),
        elems(static_cast<FlatList<Elem>&&>(other.elems)),
        verbatim(static_cast<TokenStream&&>(other.verbatim)) {}
  Node(const Node& other) = default;
  Node& operator=(const Node& other) = default;
  Node& operator=(Node&& other) = default;
  TW_HOT ~Node() {}

  TW_HOT TextArena& arena() const { return *elems.arena(); }
  TW_HOT void add(const Token& t) { elems.emplace_back(t); }
  // The node goes into this node's arena.
  void add(Node&& n);
  // The first child node of this kind, or null.
  const Node* child(NodeKind k) const;
  Node* child(NodeKind k);
  // All child nodes of this kind, in order.
  FlatList<const Node*> children(NodeKind k) const;
  // The first identifier among the node's own tokens (a name after its attributes), or null.
  const Token* first_ident() const;
};

// Nodes of a tree, by address.
using NodeRefs = FlatList<const Node*>;

inline NodeBox::NodeBox(TextArena& arena, Node&& n) {
  void* place = arena.allocate(sizeof(Node));
  if (n.elems.arena() == &arena && n.verbatim.arena() == &arena) {
    node_ = ::new (place) Node(static_cast<Node&&>(n));
    return;
  }
  // Lists from elsewhere are copied into `arena`.
  node_ = ::new (place) Node(arena, n.kind);
  *node_ = static_cast<Node&&>(n);
}
inline NodeBox::NodeBox(const NodeBox& other) {
  if (other.node_ != nullptr) {
    Node copy = *other.node_;
    *this = NodeBox(copy.arena(), std::move(copy));
  }
}
inline NodeBox& NodeBox::operator=(const NodeBox& other) {
  // Copied whole before it replaces the old node: `other` may lie inside it.
  if (this != &other) *this = NodeBox(other);
  return *this;
}

Node make_group(TextArena& arena, Delim delim, Span span);

// Appends the node's tokens to `out`, in order, with the node's own spans and spacing.
void print(const Node& node, TokenStream& out);
TokenStream print(const Node& node);

// The spans of the first and last token tree the node prints (a group counts as one tree);
// false for a node that prints nothing.
bool first_span(const Node& node, Span* out);
bool last_span(const Node& node, Span* out);
// The node's span: its first token's span joined with its last's (first alone where the spans
// cannot be joined); the call-site span for an empty node.
Span node_span(const Node& node, const SpanJoiner& joiner);

}  // namespace tw
