// The corpus round trip: every struct, enum and union of a Rust file, wherever it is nested, is
// parsed as a derive input and printed back, and the printed tokens must be the item's own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/token.h"

namespace tw::corpus {

// One struct, enum or union found in a token sequence: the trees [begin, end) of the sequence
// that holds it, from its first outer attribute to the end of its body.
struct ItemRange {
  size_t begin = 0;
  size_t end = 0;
  size_t keyword = 0;     // index of `struct` / `enum` / `union`
  uint32_t line = 0;      // line of the item's first token
  size_t depth = 0;       // groups around it (0 at the top of the file)
  bool in_macro = false;  // inside a macro invocation's or definition's body
};

struct Found {
  std::vector<ItemRange> items;
  // Lines of definitions written in a macro template (`$name`, `#name` interpolations) or in a
  // macro's own language (`struct Flags: u32 { .. }`): not items until the macro has run.
  std::vector<uint32_t> macro_only;
};

// Every struct, enum and union of `ts` at an item position, at any depth.
Found find_items(const TokenStream& ts);

// Compares two token sequences by kind, text, delimiter and nesting, ignoring punctuation
// spacing except where a change would split or glue an operator (`::` printed as `: :`, or two
// separate characters printed joint). On a difference `why` says where and how.
bool same_tokens(const TokenStream& expected, const TokenStream& actual, std::string* why);

struct ItemFailure {
  uint32_t line = 0;
  std::string message;
};

struct FileResult {
  bool lexed = false;
  uint32_t lex_line = 0;
  uint32_t lex_column = 0;
  std::string lex_message;
  size_t items = 0;
  size_t parsed = 0;
  size_t round_tripped = 0;
  std::vector<uint32_t> macro_only;  // see Found
  std::vector<ItemFailure> failures;
};

enum class Outcome { RoundTrips, NoParse, NoPrintBack };

// Parses one item of `ts` as a derive input and prints it back; on failure `failure` says why.
Outcome check_item(const TokenStream& ts, const ItemRange& item, ItemFailure* failure);

// Lexes `source` and round-trips each of its items.
FileResult roundtrip_source(std::string_view source);

// The source text of an item found in `source` (as lexed into `ts`), from its first token to
// its closing delimiter or `;`; empty when the positions cannot be matched to the text.
std::string item_text(std::string_view source, const TokenStream& ts, const ItemRange& item);

}  // namespace tw::corpus
