// The token builder. Generated code is written as a template that reads like the Rust it
// produces, with `$name` holes filled from token sequences:
//
//   quote<"impl<'tw, $params> tarnwick::TarnWick<'tw, $name<$args>> for $name<$args>">(
//       out, {{"params", params}, {"name", name}, {"args", args}});
//
// Template tokens carry the given span (the call site unless told otherwise). Spacing follows
// the template: a punctuation character written directly before another one is joint to it
// (`::`, `->`, `=>`, and the `>>` that closes two lists), every other one stands alone, and
// `'tw` is a lifetime. Parentheses, brackets and braces make groups; numbers are integer
// literals.
//
// The template is read when the engine is compiled, not when it runs: its tokens are made
// beforehand and copied out in runs, and each hole is resolved to its argument by the compiler.
// A malformed template, a hole name the template does not have, or a hole left without its
// argument does not compile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "syntax/compiler.h"
#include "syntax/str.h"
#include "syntax/token.h"

namespace tw {

// Fills a hole by appending straight to the output, for tokens that would otherwise be built in
// a stream of their own only to be copied in.
class QuoteWriter {
 public:
  virtual ~QuoteWriter() = default;
  virtual void write(TokenStream& out) const = 0;
};

// A template's text, as a template argument.
template <size_t N>
struct QuoteText {
  char chars[N] = {};
  consteval QuoteText(const char (&text)[N]) {
#if defined(TW_CONSTEVAL_COPY_BYTES)
    TW_CONSTEVAL_COPY_BYTES(chars, text, N);
#else
    for (size_t i = 0; i < N; ++i)
      chars[i] = text[i];
#endif
  }
  constexpr Str view() const {
    return Str(chars, N - 1);
  }
};

namespace quote_detail {

// Templates are the generator's own text and nest only a few groups deep; the groups a hole
// sits in are kept on the stack while the template is written.
inline constexpr size_t kMaxDepth = 16;
inline constexpr size_t kMaxHoles = 16;
// Groups are told apart by a bit each while a template is compiled.
inline constexpr size_t kMaxGroups = 64;

// The compiler reads templates in its constant evaluator, where every call and copy costs far
// more than the same step at run time: the reading below is a table lookup and a few plain
// comparisons per character, over raw characters.
enum CharClass : uint8_t {
  kNotRust = 0,
  kIdentStart = 1,  // letters and `_`
  kDigit = 2,
  kSpace = 4,
  kOpen = 8,
  kClose = 16,
  kPunct = 32,  // Rust's punctuation, less `'` and `$`
  kHole = 64,   // `$`
  kTick = 128,  // `'`
};

struct CharClasses {
  uint8_t of[256] = {};
};

constexpr CharClasses make_char_classes() {
  CharClasses table;
  for (int c = 'a'; c <= 'z'; ++c)
    table.of[c] = kIdentStart;
  for (int c = 'A'; c <= 'Z'; ++c)
    table.of[c] = kIdentStart;
  table.of[uint8_t('_')] = kIdentStart;
  for (int c = '0'; c <= '9'; ++c)
    table.of[c] = kDigit;
  for (char c : {' ', '\n', '\t'})
    table.of[uint8_t(c)] = kSpace;
  for (char c : {'(', '[', '{'})
    table.of[uint8_t(c)] = kOpen;
  for (char c : {')', ']', '}'})
    table.of[uint8_t(c)] = kClose;
  for (char c : {'=', '<', '>', '!', '~', '+', '-', '*', '/', '%',
                 '^', '&', '|', '@', '.', ',', ';', ':', '#', '?'})
    table.of[uint8_t(c)] = kPunct;
  table.of[uint8_t('$')] = kHole;
  table.of[uint8_t('\'')] = kTick;
  return table;
}

inline constexpr CharClasses kCharClasses = make_char_classes();

enum class Fault : uint8_t {
  None,
  Unbalanced,
  TooDeep,
  TooManyGroups,
  TooManyHoles,
  NoHoleName,
  NoLifetimeName,
  NotAnInteger,
  NotRustText,
};

// What a first reading of a template finds: whether it is well formed, how many tokens it
// makes, at most how many steps write it, its holes' names (as places in the text) in the
// order they first appear, and which groups hold a hole, by the order they open in.
struct Survey {
  Fault fault = Fault::None;
  size_t tokens = 0;
  size_t steps = 1;
  size_t holes = 0;
  size_t name_at[kMaxHoles] = {};
  size_t name_len[kMaxHoles] = {};
  uint64_t groups_with_holes = 0;
};

// The end of the word (letters, digits, `_`) that starts at `i`.
constexpr size_t word_end(const char* s, size_t n, size_t i) {
  while (i < n && (kCharClasses.of[uint8_t(s[i])] & (kIdentStart | kDigit)) != 0)
    ++i;
  return i;
}

constexpr bool same_chars(const char* a, const char* b, size_t n) {
  for (size_t k = 0; k < n; ++k) {
    if (a[k] != b[k]) return false;
  }
  return true;
}

constexpr Survey survey(const char* s, size_t n) {
  Survey r;
  size_t open[kMaxDepth] = {};  // the open groups' numbers
  uint8_t open_char[kMaxDepth] = {};
  size_t depth = 0;
  size_t groups = 0;
  for (size_t i = 0; i < n;) {
    const uint8_t c = uint8_t(s[i]);
    switch (kCharClasses.of[c]) {
      case kSpace:
        ++i;
        break;
      case kPunct:
        ++r.tokens;
        ++i;
        break;
      case kIdentStart:
        ++r.tokens;
        for (++i; i < n && (kCharClasses.of[uint8_t(s[i])] & (kIdentStart | kDigit)) != 0; ++i) {
        }
        break;
      case kDigit:
        ++r.tokens;
        for (++i; i < n && (kCharClasses.of[uint8_t(s[i])] & (kIdentStart | kDigit)) != 0; ++i) {
          if (kCharClasses.of[uint8_t(s[i])] != kDigit) r.fault = Fault::NotAnInteger;
        }
        break;
      case kTick: {
        size_t j = word_end(s, n, i + 1);
        if (j == i + 1 || kCharClasses.of[uint8_t(s[i + 1])] != kIdentStart) {
          r.fault = Fault::NoLifetimeName;
        }
        r.tokens += 2;
        i = j;
        break;
      }
      case kOpen:
        if (depth == kMaxDepth) r.fault = Fault::TooDeep;
        if (groups == kMaxGroups) r.fault = Fault::TooManyGroups;
        if (r.fault != Fault::None) return r;
        open_char[depth] = c;
        open[depth++] = groups++;
        ++r.tokens;
        ++i;
        break;
      case kClose:
        // The closing character is one or two past the opening one in ASCII: `()`, `[]`, `{}`.
        if (depth == 0 || (c != open_char[depth - 1] + 1 && c != open_char[depth - 1] + 2)) {
          r.fault = Fault::Unbalanced;
          return r;
        }
        --depth;
        ++i;
        break;
      case kHole: {
        size_t j = word_end(s, n, i + 1);
        if (j == i + 1) {
          r.fault = Fault::NoHoleName;
          return r;
        }
        for (size_t d = 0; d < depth; ++d)
          r.groups_with_holes |= uint64_t(1) << open[d];
        // A hole ends a run and is filled; each group around it may end one when it opens,
        // and again before it closes.
        r.steps += 2 + 3 * depth;
        bool seen = false;
        for (size_t h = 0; h < r.holes && !seen; ++h)
          seen = r.name_len[h] == j - i - 1 && same_chars(s + r.name_at[h], s + i + 1, j - i - 1);
        if (!seen) {
          if (r.holes == kMaxHoles) {
            r.fault = Fault::TooManyHoles;
            return r;
          }
          r.name_at[r.holes] = i + 1;
          r.name_len[r.holes++] = j - i - 1;
        }
        i = j;
        break;
      }
      default:
        r.fault = Fault::NotRustText;  // string literals among it: templates write none
        return r;
    }
  }
  if (depth != 0) r.fault = Fault::Unbalanced;
  return r;
}

// The faults, named for the compiler to report: a template that has one calls its function
// while it is compiled, which is not a constant expression.
inline void template_brackets_do_not_balance() {}
inline void template_nests_groups_over_16_deep() {}
inline void template_has_over_64_groups() {}
inline void template_has_over_16_holes() {}
inline void template_has_a_dollar_without_a_hole_name() {}
inline void template_has_a_tick_without_a_lifetime_name() {}
inline void template_has_a_number_that_is_not_an_integer() {}
inline void template_has_text_that_is_not_rust_tokens() {}

// Checked once per template, in one evaluation: the compiler takes far longer over a static
// assertion per fault.
consteval bool well_formed(Fault f) {
  switch (f) {
    case Fault::None:
      return true;
    case Fault::Unbalanced:
      template_brackets_do_not_balance();
      break;
    case Fault::TooDeep:
      template_nests_groups_over_16_deep();
      break;
    case Fault::TooManyGroups:
      template_has_over_64_groups();
      break;
    case Fault::TooManyHoles:
      template_has_over_16_holes();
      break;
    case Fault::NoHoleName:
      template_has_a_dollar_without_a_hole_name();
      break;
    case Fault::NoLifetimeName:
      template_has_a_tick_without_a_lifetime_name();
      break;
    case Fault::NotAnInteger:
      template_has_a_number_that_is_not_an_integer();
      break;
    case Fault::NotRustText:
      template_has_text_that_is_not_rust_tokens();
      break;
  }
  return false;
}

// The steps that write a template: runs of its tokens copied out whole, holes filled, and the
// groups that hold a hole closed once their length is known (the others' is known beforehand).
enum class Step : uint8_t {
  Copy,
  CopyOpen,  // a run whose last token opens a group holding a hole
  Fill,
  Close,
};

struct Item {
  Step step = Step::Copy;
  uint8_t hole = 0;    // Fill: the argument's place among the holes' names
  uint16_t first = 0;  // Copy: the run's first token
  uint16_t count = 0;  // Copy: its number of tokens
};

// Makes the tokens and steps of template `s` from its survey.
constexpr void build(const char* s, size_t n, const Survey& survey, Token* tokens, Item* items,
                     size_t* item_count) {
  size_t count = 0;             // tokens made
  size_t run = 0;               // the first token of the run being made
  size_t open[kMaxDepth] = {};  // the open groups' tokens
  bool open_hole[kMaxDepth] = {};
  size_t depth = 0;
  size_t groups = 0;
  size_t i = 0;
  while (i < n) {
    const uint8_t c = uint8_t(s[i]);
    const uint8_t cls = kCharClasses.of[c];
    // Ends the run before a hole or a close, or after the open, of a group holding a hole.
    Step end_run = Step::Copy;
    bool ends_run = false;
    if (cls == kSpace) {
      ++i;
    } else if (cls == kIdentStart || cls == kDigit) {
      size_t j = word_end(s, n, i);
      tokens[count].kind = cls == kDigit ? TokenKind::Literal : TokenKind::Ident;
      tokens[count++].text = Str(s + i, j - i);
      i = j;
    } else if (cls == kPunct) {
      ++i;
      tokens[count].punct = char(c);
      tokens[count++].spacing =
          i < n && kCharClasses.of[uint8_t(s[i])] == kPunct ? Spacing::Joint : Spacing::Alone;
    } else if (cls == kTick) {
      size_t j = word_end(s, n, i + 1);
      tokens[count].punct = '\'';
      tokens[count++].spacing = Spacing::Joint;
      tokens[count].kind = TokenKind::Ident;
      tokens[count++].text = Str(s + i + 1, j - i - 1);
      i = j;
    } else if (cls == kOpen) {
      bool holds_hole = (survey.groups_with_holes >> groups++) & 1;
      open[depth] = count;
      open_hole[depth++] = holds_hole;
      tokens[count].kind = TokenKind::Group;
      tokens[count++].delim = c == '(' ? Delim::Paren : c == '[' ? Delim::Bracket : Delim::Brace;
      ends_run = holds_hole;
      end_run = Step::CopyOpen;
      ++i;
    } else if (cls == kClose) {
      --depth;
      if (!open_hole[depth]) {
        tokens[open[depth]].group_len = static_cast<uint32_t>(count - open[depth] - 1);
      }
      ends_run = open_hole[depth];
      ++i;
    } else {  // a hole
      ends_run = true;
      ++i;
    }
    if (!ends_run) continue;
    if (count != run) {
      items[*item_count].step = end_run;
      items[*item_count].first = static_cast<uint16_t>(run);
      items[(*item_count)++].count = static_cast<uint16_t>(count - run);
      run = count;
    }
    if (cls == kClose) {
      items[(*item_count)++].step = Step::Close;
    } else if (cls == kHole) {
      size_t j = word_end(s, n, i);
      items[*item_count].step = Step::Fill;
      for (size_t h = 0; h < survey.holes; ++h) {
        if (survey.name_len[h] == j - i && same_chars(s + survey.name_at[h], s + i, j - i))
          items[*item_count].hole = static_cast<uint8_t>(h);
      }
      ++*item_count;
      i = j;
    }
  }
  if (count != run) {
    items[*item_count].first = static_cast<uint16_t>(run);
    items[(*item_count)++].count = static_cast<uint16_t>(count - run);
  }
}

// A template made once, when the engine is compiled: its survey, tokens and steps.
template <QuoteText T>
struct Compiled {
  static constexpr size_t kLength = sizeof(T.chars) - 1;
  static constexpr Survey kSurvey = survey(T.chars, kLength);
  static_assert(well_formed(kSurvey.fault), "a malformed template: see the function named below");

  Token tokens[kSurvey.tokens > 0 ? kSurvey.tokens : 1];
  Item items[kSurvey.steps];
  size_t item_count = 0;

  constexpr Compiled() { build(T.chars, kLength, kSurvey, tokens, items, &item_count); }
};

template <QuoteText T>
inline constexpr Compiled<T> kCompiled{};

// Called, at compile time, for a name that is none of the template's holes: the compiler
// reports the call.
inline void hole_name_not_in_template() {}

}  // namespace quote_detail

// A hole's argument: a token sequence, one token, or a writer (exactly one is set).
struct QuoteArg {
  const TokenStream* tokens = nullptr;
  const Token* token = nullptr;
  const QuoteWriter* writer = nullptr;

  TW_HOT QuoteArg(const TokenStream& t) : tokens(&t) {}
  TW_HOT QuoteArg(const Token& t) : token(&t) {}
  TW_HOT QuoteArg(const QuoteWriter& w) : writer(&w) {}
};

// A hole's name in template `T`, resolved to its place when the engine is compiled.
template <QuoteText T>
struct QuoteHole {
  uint8_t index = 0;
  consteval QuoteHole(const char* name) {
    using C = quote_detail::Compiled<T>;
    size_t n = 0;
    while (name[n] != 0)
      ++n;
    for (size_t h = 0; h < C::kSurvey.holes; ++h) {
      if (C::kSurvey.name_len[h] == n &&
          quote_detail::same_chars(T.chars + C::kSurvey.name_at[h], name, n)) {
        index = static_cast<uint8_t>(h);
        return;
      }
    }
    quote_detail::hole_name_not_in_template();
  }
};

// `{"name", tokens}` for a hole of template `T`: a plain aggregate, so that a template's holes
// make no functions of their own.
template <QuoteText T>
struct QuoteHoleArg {
  QuoteHole<T> hole;
  QuoteArg arg;
};

namespace quote_detail {

// `args` holds each hole's argument at its place; a place left empty (a name given twice) is
// an internal error.
void write(TokenStream& out, const Token* tokens, const Item* items, size_t item_count,
           const QuoteArg* const* args, Span span);
// Room in `out` for `own` tokens and those of the `n` arguments (a writer's are not known).
void reserve(TokenStream& out, size_t own, const QuoteArg* const* args, size_t n);

// Each argument at its hole's place.
template <QuoteText T, size_t N>
TW_HOT void place(const QuoteHoleArg<T> (&args)[N], const QuoteArg* (&by_hole)[N]) {
  static_assert(N == Compiled<T>::kSurvey.holes, "each of a template's holes takes one argument");
  for (size_t i = 0; i < N; ++i)
    by_hole[i] = nullptr;
  for (size_t i = 0; i < N; ++i)
    by_hole[args[i].hole.index] = &args[i].arg;
}

}  // namespace quote_detail

// Appends the template's tokens to `out`, each hole filled from its argument.
template <QuoteText T, size_t N>
TW_HOT void quote(TokenStream& out, const QuoteHoleArg<T> (&args)[N],
                  Span span = Span::call_site()) {
  const QuoteArg* by_hole[N];
  quote_detail::place(args, by_hole);
  const quote_detail::Compiled<T>& c = quote_detail::kCompiled<T>;
  quote_detail::write(out, c.tokens, c.items, c.item_count, by_hole, span);
}

template <QuoteText T>
TW_HOT void quote(TokenStream& out, Span span = Span::call_site()) {
  using C = quote_detail::Compiled<T>;
  static_assert(C::kSurvey.holes == 0, "each of a template's holes takes one argument");
  const C& c = quote_detail::kCompiled<T>;
  quote_detail::write(out, c.tokens, c.items, c.item_count, nullptr, span);
}

// A new sequence of the template's tokens, made in one allocation.
template <QuoteText T, size_t N>
TokenStream quote(const QuoteHoleArg<T> (&args)[N], Span span = Span::call_site()) {
  using C = quote_detail::Compiled<T>;
  const QuoteArg* by_hole[N];
  quote_detail::place(args, by_hole);
  const C& c = quote_detail::kCompiled<T>;
  TokenStream out;
  quote_detail::reserve(out, C::kSurvey.tokens, by_hole, N);
  quote_detail::write(out, c.tokens, c.items, c.item_count, by_hole, span);
  return out;
}

template <QuoteText T>
TokenStream quote(Span span = Span::call_site()) {
  using C = quote_detail::Compiled<T>;
  TokenStream out;
  quote_detail::reserve(out, C::kSurvey.tokens, nullptr, 0);
  quote<T>(out, span);
  return out;
}

// Whether `tmpl` is well formed and every hole is among `holes`: the check `quote` makes when
// the engine is compiled, for template texts made at run time (tests).
constexpr bool quote_ok(Str tmpl, std::initializer_list<Str> holes) {
  quote_detail::Survey s = quote_detail::survey(tmpl.data(), tmpl.size());
  if (s.fault != quote_detail::Fault::None) return false;
  for (size_t h = 0; h < s.holes; ++h) {
    bool known = false;
    for (Str name : holes)
      known = known || name == tmpl.substr(s.name_at[h], s.name_len[h]);
    if (!known) return false;
  }
  return true;
}

// The elements with `sep` between them, none after the last.
void append_separated(TokenStream& out, const FlatList<TokenStream>& items, char sep);
// The elements each followed by `sep`.
void append_terminated(TokenStream& out, const FlatList<TokenStream>& items, char sep);
TokenStream separated(const FlatList<TokenStream>& items, char sep);
TokenStream terminated(const FlatList<TokenStream>& items, char sep);

}  // namespace tw
