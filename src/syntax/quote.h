// The token builder. Generated code is written as a template that reads like the Rust it
// produces, with `$name` holes filled from token sequences:
//
//   quote(out, "impl<'tw, $params> tarnwick::TarnWick<'tw, $name<$args>> for $name<$args>",
//         {{"params", params}, {"name", name}, {"args", args}});
//
// Template tokens carry the given span (the call site unless told otherwise). Spacing follows
// the template: a punctuation character written directly before another one is joint to it
// (`::`, `->`, `=>`, and the `>>` that closes two lists), every other one stands alone, and
// `'tw` is a lifetime. Parentheses, brackets and braces make groups.
#pragma once

#include <initializer_list>
#include <string_view>

#include "syntax/token.h"

namespace tw {

// Fills a hole by appending straight to the output, for tokens that would otherwise be built in
// a stream of their own only to be copied in.
class QuoteWriter {
 public:
  virtual ~QuoteWriter() = default;
  virtual void write(TokenStream& out) const = 0;
};

// A hole's argument: a token sequence, one token, or a writer (exactly one is set).
struct QuoteArg {
  std::string_view name;
  const TokenStream* tokens = nullptr;
  const Token* token = nullptr;
  const QuoteWriter* writer = nullptr;

  QuoteArg(std::string_view n, const TokenStream& t) : name(n), tokens(&t) {}
  QuoteArg(std::string_view n, const Token& t) : name(n), token(&t) {}
  QuoteArg(std::string_view n, const QuoteWriter& w) : name(n), writer(&w) {}
};

// Appends the template's tokens to `out`. A hole without an argument, or an unbalanced
// template, is a programming error in the generator and is reported by `quote_ok` in tests;
// so is a template nesting groups more than 16 deep.
void quote(TokenStream& out, std::string_view tmpl, std::initializer_list<QuoteArg> args,
           Span span = Span::call_site());
TokenStream quote(std::string_view tmpl, std::initializer_list<QuoteArg> args = {},
                  Span span = Span::call_site());
// Whether `tmpl` is well formed and every hole has an argument.
bool quote_ok(std::string_view tmpl, std::initializer_list<std::string_view> holes);

// The elements with `sep` between them, none after the last.
void append_separated(TokenStream& out, const FlatList<TokenStream>& items, char sep);
// The elements each followed by `sep`.
void append_terminated(TokenStream& out, const FlatList<TokenStream>& items, char sep);
TokenStream separated(const FlatList<TokenStream>& items, char sep);
TokenStream terminated(const FlatList<TokenStream>& items, char sep);

}  // namespace tw
