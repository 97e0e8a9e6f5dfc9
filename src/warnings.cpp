// The warnings beside the impl. A derive has no way of its own to warn on a stable compiler, so
// each mistake gets a deprecated item of its own, used by a name that carries the mistake's span
// whole: the compiler reports the use of a deprecated item where the name points, and it reports
// none in code it counts as the derive's own (a span resolving at the call site).
#include "generate.h"
#include "syntax/quote.h"

namespace tw {

namespace {

// The item's name, which the compiler's message shows before the note.
Str item_name(Mistake m) {
  switch (m) {
    case Mistake::NoArgument:
      return "MissingArgument";
    case Mistake::UnknownWord:
      return "UnknownAttribute";
    case Mistake::NotRead:
    case Mistake::Unreadable:
      return "UnreadAttribute";
    case Mistake::Misplaced:
    case Mistake::MisplacedList:
      return "MisplacedAttribute";
    case Mistake::NotATypeParameter:
    case Mistake::ConstParameter:
      return "NotATypeParameter";
  }
  return "UnknownAttribute";
}

Str where(AttrPlace place) {
  switch (place) {
    case AttrPlace::Type:
      return "on the type";
    case AttrPlace::TypeParam:
      return "on a type parameter";
    case AttrPlace::LifetimeParam:
      return "on a lifetime parameter";
    case AttrPlace::ConstParam:
      return "on a const parameter";
    case AttrPlace::Variant:
      return "on a variant";
    case AttrPlace::Field:
      return "on a field";
  }
  return "";
}

// What the derive reads in the place, as the fix of a mistake there.
Str reads(AttrPlace place) {
  switch (place) {
    case AttrPlace::Field:
      return "on a field the derive reads `#[tarnwick(clone)]`, which clones the field instead "
             "of converting or copying it";
    case AttrPlace::TypeParam:
      return "on a type parameter the derive reads `#[tarnwick(may_borrow)]`, which lets the "
             "type given for it borrow";
    case AttrPlace::Type:
      return "on the type the derive reads `#[tarnwick(may_borrow(A, B))]`, which lets the "
             "listed type parameters borrow";
    case AttrPlace::Variant:
      return "the derive reads nothing on a variant (`#[tarnwick(clone)]` goes on its fields)";
    case AttrPlace::LifetimeParam:
      return "the derive reads nothing on a lifetime parameter";
    case AttrPlace::ConstParam:
      return "the derive reads nothing on a const parameter";
  }
  return "";
}

// The slipped word's fix in the place.
Str meant(AttrPlace place) {
  switch (place) {
    case AttrPlace::Field:
      return "did you mean `#[tarnwick(clone)]`?";
    case AttrPlace::TypeParam:
      return "did you mean `#[tarnwick(may_borrow)]`?";
    default:
      return "did you mean `#[tarnwick(may_borrow(A, B))]`, listing the type parameters that "
             "may borrow?";
  }
}

Str misplaced_fix(const Finding& f) {
  bool clone = f.at.is_ident("clone");
  if (clone && f.place == AttrPlace::Type) return "put it on each field to clone";
  if (clone && f.place == AttrPlace::Variant) return "put it on each of its fields to clone";
  if (clone) return "it goes on a field, and clones that field";
  switch (f.place) {
    case AttrPlace::Type:
      return "list the type parameters that may borrow, `#[tarnwick(may_borrow(A, B))]`";
    case AttrPlace::LifetimeParam:
    case AttrPlace::ConstParam:
      return "only a type parameter is marked so";
    default:
      return "it goes on a type parameter (`<#[tarnwick(may_borrow)] T>`), or list the "
             "parameter on the type (`#[tarnwick(may_borrow(T))]`)";
  }
}

constexpr Str kOneWord =
    "since the derive reads a single word in an attribute, with no value or arguments; ";

Str message(const Finding& f, const Token& type_name, TextArena& arena) {
  Str word = f.at.text.view();
  Str raw = f.at.raw ? "r#" : "";
  switch (f.mistake) {
    case Mistake::NoArgument:
      return arena.join({"`#[tarnwick]` without an argument does nothing; ", reads(f.place)});
    case Mistake::UnknownWord:
      return arena.join({"`#[tarnwick(", raw, word,
                         ")]` is not an attribute of the derive and does nothing; ",
                         f.near_miss ? meant(f.place) : reads(f.place)});
    case Mistake::NotRead:
      return arena.join(
          {"`#[tarnwick(", raw, word, " ..)]` is not read, ", kOneWord, reads(f.place)});
    case Mistake::Unreadable:
      return arena.join({"`#[tarnwick(..)]` is not read, ", kOneWord, reads(f.place)});
    case Mistake::Misplaced:
      return arena.join(
          {"`#[tarnwick(", word, ")]` does nothing ", where(f.place), ": ", misplaced_fix(f)});
    case Mistake::MisplacedList:
      return arena.join({"`#[tarnwick(may_borrow(..))]` does nothing ", where(f.place),
                         f.place == AttrPlace::TypeParam
                             ? ": write `#[tarnwick(may_borrow)]` there, or put the list on the "
                               "type"
                             : ": the list goes on the type"});
    case Mistake::NotATypeParameter:
      return arena.join({"`", raw, word,
                         "` in `#[tarnwick(may_borrow(..))]` is not a type "
                         "parameter of `",
                         type_name.text.view(),
                         "`, so it marks nothing: list the type's own parameters that may borrow"});
    case Mistake::ConstParameter:
      return arena.join({"`", raw, word,
                         "` in `#[tarnwick(may_borrow(..))]` is a const "
                         "parameter of `",
                         type_name.text.view(),
                         "`, so it marks nothing: only type parameters may borrow"});
  }
  return Str();
}

// One block per warning, so that items of the same name stand apart.
class WarningBlocks : public QuoteWriter {
 public:
  WarningBlocks(const FlatList<Finding>& findings, const Token& type_name, TextArena& arena)
      : findings_(findings), type_name_(type_name), arena_(arena) {}
  void write(TokenStream& out) const override {
    for (const Finding& f : findings_) {
      Str name = item_name(f.mistake);
      Token note = make_string_literal(message(f, type_name_, arena_));
      Token item = make_ident(name);
      // The mistake's own span, resolution and all: the compiler's lint looks at where a name
      // resolves to decide whether the code is the user's.
      Token used = make_ident(name, f.at.span);
      quote<"{ #[deprecated(note = $note)] struct $item; let _ = $used; }">(
          out, {{"note", note}, {"item", item}, {"used", used}});
    }
  }

 private:
  const FlatList<Finding>& findings_;
  const Token& type_name_;
  TextArena& arena_;
};

}  // namespace

void append_warnings(const FlatList<Finding>& findings, const Token& type_name, TextArena& arena,
                     TokenStream& out) {
  if (findings.empty()) return;
  WarningBlocks blocks(findings, type_name, arena);
  quote<"const _: () = { $blocks };">(out, {{"blocks", blocks}});
}

}  // namespace tw
