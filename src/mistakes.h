// Mistakes in the derive's own attributes that it reads past: the impl is written as if they
// were not there, which then fails somewhere else or does what the user did not ask for. Each one
// found is reported beside the impl as a warning (generate.h, append_warnings).
#pragma once

#include <cstdint>

#include "analysis.h"
#include "syntax/cst.h"

namespace tw {

enum class Mistake : uint8_t {
  NoArgument,         // `#[tarnwick]`, `#[tarnwick = ..]`, `#[tarnwick()]`
  UnknownWord,        // `#[tarnwick(clon)]`, `#[tarnwick(skip)]`
  NotRead,            // `#[tarnwick(clone = true)]`, `#[tarnwick(clone, may_borrow)]`, `clone(x)`
  Unreadable,         // arguments that do not start with a word: `#[tarnwick("clone")]`
  Misplaced,          // a word of the derive where it means nothing: `clone` on the type
  MisplacedList,      // `#[tarnwick(may_borrow(..))]` anywhere but on the type
  NotATypeParameter,  // a name in the type's `may_borrow(..)` that names no parameter
  ConstParameter,     // a name in the type's `may_borrow(..)` that names a const parameter
};

// Where an attribute stands.
enum class AttrPlace : uint8_t { Type, TypeParam, LifetimeParam, ConstParam, Variant, Field };

struct Finding {
  Mistake mistake = Mistake::NoArgument;
  AttrPlace place = AttrPlace::Type;
  // UnknownWord: the word is a slip of the one the derive reads in this place (`clon`, `Clone`).
  bool near_miss = false;
  // What the warning points at, and the text it quotes: the word, the name in the list, or the
  // attribute's path.
  Token at;
};

// The mistakes of the input, in source order. Only attributes whose path is `tarnwick` are
// judged; an input without any costs a look at each attribute's path.
FlatList<Finding> find_mistakes(const Node& input, const Analysis& a);

}  // namespace tw
