// Input analysis: what the two impls are written from.
#pragma once

#include "param_env.h"
#include "syntax/cst.h"
#include "syntax/str.h"
#include "syntax/variants.h"

namespace tw {

// A type parameter as written into an impl's parameter list.
struct TypeParamRecord {
  NodeRefs attrs;  // Attr nodes
  Token name;
  Token colon;       // the input's `:`, when it wrote one
  NodeRefs bounds;   // bound nodes, in order
  TokenStream plus;  // the input's `+` after bounds; empty once bounds are rewritten
};

// A lifetime written as another one: its name (without the apostrophe) and what stands for it.
struct LifetimeRename {
  Str name;
  TokenSlice to;
};

// A const parameter, declared on the impl as `const NAME: TYPE` (no default).
struct ConstParamRecord {
  NodeRefs attrs;
  Token const_kw;
  Token name;
  Token colon;
  const Node* type = nullptr;
};

// Where each type and const parameter stood in the input's list.
struct GenericSlot {
  bool is_const = false;
  size_t index = 0;  // into Analysis::params or Analysis::consts
};

struct Analysis {
  Token name;
  const Node* generics = nullptr;    // the input's parameter list, if written
  FlatList<TypeParamRecord> params;  // the cleaned type-parameter list
  TokenStream names;                 // the parameter names
  size_t lifetime_count = 0;
  Str lifetime_name;  // the first lifetime parameter's name, without its apostrophe
  FlatList<VariantEntry> listing;
  ParamEnv env;
  bool any_borrow = false;
  FlatList<ConstParamRecord> consts;
  FlatList<GenericSlot> order;
  const Node* where_clause = nullptr;  // the input's, if written
};

// A Bounds node's bounds, in order, and its `+` tokens: `plus[i]` is the one after `nodes[i]`.
void read_bounds(const Node& bounds, NodeRefs* nodes, TokenStream* plus);

// Whether any attribute's arguments are exactly the one identifier `word`.
bool has_attr(const NodeRefs& attrs, Str word);
// The same of a node's own attributes, which are its first children (a field's, a variant's).
bool node_has_attr(const Node& node, Str word);

// The type-level borrowing list; false with the span of the first attribute whose list cannot be
// read.
bool get_may_borrow_attr(const NodeRefs& attrs, const SpanJoiner& joiner, TokenStream* names,
                         Span* error_span);

// Decides whether the record's parameter is borrowing; for a borrowing one, drops `?Sized` from
// its bounds (the rest in reverse order) and makes its substitute.
EnvEntry environment_step(TypeParamRecord& record, const NameSet& borrow_list, TextArena& arena);

// The analysis in order, into `out` (a fresh one); on a user error, false with the rendered error
// in `error_tokens`.
bool analyse(const Node& input, const SpanJoiner& joiner, TextArena& arena, Analysis* out,
             TokenStream* error_tokens);

// Writing records into an impl: attributes other than the derive's own `tarnwick` helper
// attributes, the name, and `: bounds` when there are bounds, with `rename` (when given) applied
// to the bounds.
void append_record(const TypeParamRecord& record, const LifetimeRename* rename, TokenStream& out);
// At least the tokens they write.
size_t record_size(const TypeParamRecord& record);
size_t const_record_size(const ConstParamRecord& record);
void append_const_record(const ConstParamRecord& record, TokenStream& out);
TokenStream print_record(const TypeParamRecord& record);
TokenStream print_const_record(const ConstParamRecord& record);

}  // namespace tw
