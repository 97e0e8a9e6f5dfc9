// The variant listing of a derive input: one entry for a struct, one per variant of an enum,
// with the fields of each, and the match pattern and constructor of an entry.
#pragma once

#include "syntax/cst.h"
#include "syntax/parse.h"
#include "syntax/token.h"

namespace tw {

enum class FieldKind : uint8_t { Named, Positional, Unit };

struct VariantEntry {
  bool has_prefix = false;
  Token prefix;  // the enum's name
  Token name;    // the variant's name, or the struct's
  FieldKind kind = FieldKind::Unit;
  NodeRefs fields;                // Field nodes, owned by the derive input
  const Node* variant = nullptr;  // the Variant node; null for a struct
};

// Fails for a union with "unexpected unsupported untagged union" over the whole input.
bool variant_listing(const Node& input, FlatList<VariantEntry>* entries, Error* error);

// Field accessors.
const Token* field_name(const Node& field);  // null for a positional field
const Node& field_type(const Node& field);

// The binding of the field at `index`: `__binding_N`, its text kept in `arena`.
Token binding_ident(size_t index, Span span, TextArena& arena);

// The bindings' names for one impl, each made once: a field's pattern and its value expression
// both name its binding.
class BindingNames {
 public:
  explicit BindingNames(TextArena& arena) : arena_(arena) {}
  Token binding(size_t index, Span span);

 private:
  TextArena& arena_;
  FlatList<Str> names_;  // by index
};

// Where a pattern's bindings point and how they resolve; by default they resolve at the call site
// and are located at their field.
class PatternSpans {
 public:
  virtual ~PatternSpans() = default;
  virtual Span binding_span(const Node& field, size_t index, const SpanJoiner& joiner) const;
};

// `PREFIX :: NAME { FIELD : ref __binding_0 , ... }`, `NAME ( ref __binding_0 , ... )` or the
// path alone, appended to `out`, the bindings' spans from `spans`.
void variant_pattern(const VariantEntry& entry, const SpanJoiner& joiner, BindingNames& bindings,
                     TokenStream& out, const PatternSpans& spans);

// Writes the value expression of one field to `out`; called once per field, in order.
class FieldConverter {
 public:
  virtual ~FieldConverter() = default;
  virtual void convert(const Node& field, size_t index, TokenStream& out) = 0;
};

// `PREFIX :: NAME { FIELD : EXPR , ... }`, `NAME ( EXPR , ... )` or the path alone, appended
// to `out` (a type's arms are written in place: they are most of an impl's tokens).
void variant_constructor(const VariantEntry& entry, FieldConverter& convert, TokenStream& out);

}  // namespace tw
