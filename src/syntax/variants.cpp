// Variant listing, patterns and constructors.
#include "syntax/variants.h"

#include "syntax/quote.h"

namespace tw {

namespace {

// Gives an empty list both for a null node and for a node with no Group child, so callers need no
// check of their own. The list points at the Field nodes in the tree and copies none of them.
NodeRefs fields_of(const Node* fields_node) {
  NodeRefs out;
  if (fields_node == nullptr) return out;
  const Node* group = fields_node->child(NodeKind::Group);
  if (group != nullptr) out = group->children(NodeKind::Field);
  return out;
}

// Serves a struct's root node and an enum's Variant node alike. In the unit case `e.fields` is
// left as it was, so the entry must be a fresh one.
void fill_fields(const Node& owner, VariantEntry& e) {
  if (const Node* named = owner.child(NodeKind::FieldsNamed)) {
    e.kind = FieldKind::Named;
    e.fields = fields_of(named);
  } else if (const Node* unnamed = owner.child(NodeKind::FieldsUnnamed)) {
    e.kind = FieldKind::Positional;
    e.fields = fields_of(unnamed);
  } else {
    e.kind = FieldKind::Unit;
  }
}

// The identifier token that follows the first token `keyword` among the node's own tokens.
const Token* ident_after_keyword(const Node& n, Str keyword) {
  bool seen = false;
  for (Elem e : n.elems()) {
    // Child nodes are passed over whole, so a keyword or name nested inside one is never taken for
    // the item's own.
    if (e.node) continue;
    // Tested before the keyword check below: the other way round, the keyword, itself an Ident,
    // would be returned as the name. With `struct Foo`, `struct` sets `seen` and `Foo` is returned
    // on a later turn.
    if (seen && e.tok.kind == TokenKind::Ident) return &e.tok;
    if (e.tok.is_ident(Word(keyword))) seen = true;
  }
  return nullptr;
}

void append_path(const VariantEntry& entry, TokenStream& out) {
  if (entry.has_prefix) {
    out.push_back(entry.prefix);
    quote<"::">(out);
  }
  out.push_back(entry.name);
}

// The fields' group: `{ .. }` for named fields, `( .. )` for positional ones.
size_t open_fields(const VariantEntry& entry, TokenStream& out) {
  // Unit entries must not get here, as they would be given empty parentheses; both callers return
  // before this for them.
  return open_group(out, entry.kind == FieldKind::Named ? Delim::Brace : Delim::Paren);
}

}  // namespace

// `entries` is emptied first, whatever the outcome, and `error` is written only when the answer is
// false. An enum without variants succeeds with an empty list, so callers cannot count on a first
// entry.
bool variant_listing(const Node& input, FlatList<VariantEntry>* entries, Error* error) {
  entries->clear();
  if (const Token* name = ident_after_keyword(input, "struct")) {
    VariantEntry e;
    e.name = *name;
    fill_fields(input, e);
    entries->push_back(std::move(e));
    return true;
  }
  if (const Token* name = ident_after_keyword(input, "enum")) {
    const Node* body = nullptr;
    for (Elem el : input.elems()) {
      if (el.node && el.node->kind == NodeKind::Group && el.node->delim() == Delim::Brace) {
        body = el.node;
      }
    }
    if (body == nullptr) return true;
    for (const Node* v : body->children(NodeKind::Variant)) {
      VariantEntry e;
      e.has_prefix = true;
      e.prefix = *name;
      e.variant = v;
      if (const Token* vname = v->first_ident()) e.name = *vname;
      fill_fields(*v, e);
      entries->push_back(std::move(e));
    }
    return true;
  }
  Span start;
  Span end;
  first_span(input, &start);
  last_span(input, &end);
  *error = Error::over(start, end, "unexpected unsupported untagged union");
  return false;
}

// Callers dereference the result without a check, which holds only for fields of a Named entry.
const Token* field_name(const Node& field) {
  return field.first_ident();
}

const Node& field_type(const Node& field) {
  // The type is the field's last child node; the parser guarantees one.
  const Node* last = nullptr;
  // Children lie in one array, each followed by its own descendants, so adding `size` steps over a
  // whole subtree to the next sibling.
  for (const Node* c = field.first_child(); c != field.children_end(); c += c->size)
    last = c;
  return last != nullptr ? *last : field;
}

Token binding_ident(size_t index, Span span, TextArena& arena) {
  // Written digit by digit, with no string of its own.
  char text[32] = "__binding_";
  // The length of `__binding_`. The longest 64-bit index has 20 digits, so at most 30 of the 32
  // bytes are used.
  size_t len = 10;
  char digits[20];
  size_t count = 0;
  // Digits come out lowest first and are written back in reverse: 42 is stored as `2`, `4` and
  // ends as `__binding_42`. The test comes last so that index 0 still yields one digit.
  do {
    digits[count++] = static_cast<char>('0' + index % 10);
    index /= 10;
  } while (index != 0);
  while (count > 0)
    text[len++] = digits[--count];
  // The token only refers to its text, and `text` dies with this call, hence the copy into the
  // arena.
  return make_ident(arena.copy(Str(text, len)), span);
}

Token BindingNames::binding(size_t index, Span span) {
  // Fills every index up to the one asked for, so position and number always agree: asking for 2
  // first makes 0, 1 and 2. Only the text is kept, and each returned token takes the span of its
  // own call.
  while (names_.size() <= index)
    names_.push_back(binding_ident(names_.size(), span, arena_).text.view());
  return make_ident(names_[index], span);
}

Span PatternSpans::binding_span(const Node& field, size_t, const SpanJoiner& joiner) const {
  return Span::located_at(node_span(field, joiner));
}

void variant_pattern(const VariantEntry& entry, const SpanJoiner& joiner, BindingNames& bindings,
                     TokenStream& out, const PatternSpans& spans) {
  append_path(entry, out);
  if (entry.kind == FieldKind::Unit) return;
  // An index rather than a pointer, since `out` may move its storage as it grows. For one
  // positional field the group holds `ref`, the binding and the comma, so close_group sets a
  // length of 3.
  size_t group = open_fields(entry, out);
  for (size_t i = 0; i < entry.fields.size(); ++i) {
    const Node& f = *entry.fields[i];
    Token binding = bindings.binding(i, spans.binding_span(f, i, joiner));
    if (entry.kind == FieldKind::Named) {
      quote<"$field: ref $binding,">(out, {{"field", *field_name(f)}, {"binding", binding}});
    } else {
      quote<"ref $binding,">(out, {{"binding", binding}});
    }
  }
  close_group(out, group);
}

namespace {

// The converter's expression for one field, written where the template puts it.
class ConvertedField : public QuoteWriter {
 public:
  ConvertedField(FieldConverter& convert, const Node& field, size_t index)
      : convert_(convert), field_(field), index_(index) {}
  // The converter appends straight into the group that variant_constructor has open, so its tokens
  // count towards that group's length. It must only append, and close any group it opens.
  void write(TokenStream& out) const override { convert_.convert(field_, index_, out); }

 private:
  FieldConverter& convert_;
  const Node& field_;
  size_t index_;
};

}  // namespace

void variant_constructor(const VariantEntry& entry, FieldConverter& convert, TokenStream& out) {
  append_path(entry, out);
  if (entry.kind == FieldKind::Unit) return;
  size_t group = open_fields(entry, out);
  // Same order and indices as in variant_pattern, so a converter that asks BindingNames for
  // `index` names the binding matched for this field.
  for (size_t i = 0; i < entry.fields.size(); ++i) {
    const Node& f = *entry.fields[i];
    ConvertedField expr(convert, f, i);
    if (entry.kind == FieldKind::Named) {
      quote<"$field: $expr,">(out, {{"field", *field_name(f)}, {"expr", expr}});
    } else {
      quote<"$expr,">(out, {{"expr", expr}});
    }
  }
  close_group(out, group);
}

}  // namespace tw
