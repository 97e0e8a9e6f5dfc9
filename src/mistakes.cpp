// Judging the derive's own attributes, where each stands.
#include "mistakes.h"

#include "syntax/attr.h"
#include "syntax/parse.h"

namespace tw {

namespace {

// The word the derive reads in each place, if any.
Str place_word(AttrPlace place) {
  // The word is only a yardstick for near_miss. Places that take no word get an empty Str, which
  // near_miss answers with false, so an unknown word on a variant is reported without a near miss.
  switch (place) {
    case AttrPlace::Field:
      return "clone";
    case AttrPlace::TypeParam:
    case AttrPlace::Type:
      return "may_borrow";
    default:
      return Str();
  }
}

// ASCII only and independent of the locale; other bytes come back unchanged.
char lower(char c) {
  return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// At most two letters added, dropped or changed, ignoring case: a slip of the word rather than
// another word.
bool near_miss(Str text, Str word) {
  constexpr size_t kMax = 32;
  // The size limits also keep every index inside `row`, whose last slot is kMax.
  if (word.empty() || text.size() > kMax || word.size() > kMax) return false;
  // One row of the edit distance table, overwritten in place: after pass i, row[j] is the distance
  // from the first i bytes of `text` to the first j of `word`. "clon" against "clone" ends at 1
  // and is near; "copy" ends at 3 and is not.
  size_t row[kMax + 1];
  for (size_t j = 0; j <= word.size(); ++j)
    row[j] = j;
  for (size_t i = 1; i <= text.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= word.size(); ++j) {
      // The old row[j] must be read before it is overwritten, as it is the diagonal of the next
      // column.
      size_t above = row[j];
      // Two swapped neighbours cost two changes, so "colne" still counts as near "clone".
      size_t change = diagonal + (lower(text[i - 1]) == lower(word[j - 1]) ? 0 : 1);
      size_t best = above + 1 < row[j - 1] + 1 ? above + 1 : row[j - 1] + 1;
      row[j] = change < best ? change : best;
      diagonal = above;
    }
  }
  return row[word.size()] <= 2;
}

class Judge {
 public:
  Judge(const Analysis& a, FlatList<Finding>& out) : a_(a), out_(out) {}

  // The node's attributes, which are its first children.
  TW_HOT void attrs_of(const Node& n, AttrPlace place) {
    // Stepping by `size` passes over an attribute's own subtree; the first child of another kind
    // ends the walk.
    for (const Node* c = n.first_child(); c != n.children_end() && c->kind == NodeKind::Attr;
         c += c->size)
      attr(*c, place);
  }
  void fields_of(const VariantEntry& entry) {
    for (const Node* f : entry.fields)
      attrs_of(*f, AttrPlace::Field);
  }

 private:
  void add(Mistake m, AttrPlace place, const Token& at, bool near = false) {
    Finding f;
    f.mistake = m;
    f.place = place;
    f.near_miss = near;
    f.at = at;
    out_.push_back(f);
  }

  void attr(const Node& attr, AttrPlace place) {
    const Token* path = attr_path_ident(attr);
    if (path == nullptr || !path->is_ident("tarnwick")) return;
    Token first;
    TokenSlice call_args;
    // A finding points at the argument's first token where that is a usable word, else at the
    // attribute's path.
    switch (args_shape(attr, &first, &call_args)) {
      case ArgsShape::None:
        add(Mistake::NoArgument, place, *path);
        return;
      case ArgsShape::Word:
        word(first, place);
        return;
      case ArgsShape::Call:
        if (first.is_ident("may_borrow")) {
          if (place == AttrPlace::Type) {
            listed_names(call_args);
          } else {
            add(Mistake::MisplacedList, place, first);
          }
          return;
        }
        add(Mistake::NotRead, place, first);
        return;
      case ArgsShape::Other:
        if (first.kind == TokenKind::Ident) {
          add(Mistake::NotRead, place, first);
        } else {
          add(Mistake::Unreadable, place, *path);
        }
        return;
    }
  }

  void word(const Token& w, AttrPlace place) {
    bool is_clone = w.is_ident("clone");
    bool is_may_borrow = w.is_ident("may_borrow");
    // These pairs are the correct uses and leave no finding. A bare `may_borrow` on the type
    // itself falls through to Misplaced, since there only the list form is read.
    if ((is_clone && place == AttrPlace::Field) ||
        (is_may_borrow && place == AttrPlace::TypeParam)) {
      return;
    }
    if (is_clone || is_may_borrow) {
      add(Mistake::Misplaced, place, w);
      return;
    }
    add(Mistake::UnknownWord, place, w, near_miss(w.text.view(), place_word(place)));
  }

  // The type's list was read when the input was analysed (a list that cannot be read is an
  // error, and no impl is written): its identifiers are its names, the rest commas and groups
  // without delimiters.
  void listed_names(TokenSlice contents) {
    for (const Token& name : contents) {
      // Names known to `env` are fine. A wrong name listed twice gives two findings, each at its
      // own token.
      if (name.kind != TokenKind::Ident || a_.env.find(name) != nullptr) continue;
      bool is_const = false;
      for (const ConstParamRecord& c : a_.consts)
        is_const = is_const || ident_equal(c.name, name);
      add(is_const ? Mistake::ConstParameter : Mistake::NotATypeParameter, AttrPlace::Type, name);
    }
  }

  const Analysis& a_;
  FlatList<Finding>& out_;
};

}  // namespace

// Reads the listing, `env` and the const records of `a`, so it has to run before the analysis is
// moved into borrowing_impl. Findings come out type first, then parameters, then each variant
// followed by its fields.
FlatList<Finding> find_mistakes(const Node& input, const Analysis& a) {
  FlatList<Finding> out;
  Judge judge(a, out);
  judge.attrs_of(input, AttrPlace::Type);
  if (a.generics != nullptr) {
    const Node& g = *a.generics;
    for (const Node* p = g.first_child(); p != g.children_end(); p += p->size) {
      switch (p->kind) {
        case NodeKind::TypeParam:
          judge.attrs_of(*p, AttrPlace::TypeParam);
          break;
        case NodeKind::LifetimeParam:
          judge.attrs_of(*p, AttrPlace::LifetimeParam);
          break;
        case NodeKind::ConstParam:
          judge.attrs_of(*p, AttrPlace::ConstParam);
          break;
        default:
          break;
      }
    }
  }
  for (const VariantEntry& entry : a.listing) {
    // An entry may have no variant node; its fields are judged all the same.
    if (entry.variant != nullptr) judge.attrs_of(*entry.variant, AttrPlace::Variant);
    judge.fields_of(entry);
  }
  return out;
}

}  // namespace tw
