// The token builder: templates read like the code they produce.
#include "syntax/quote.h"

#include <exception>

namespace tw {

namespace quote_detail {

namespace {

// Whether `span` is the one the template's tokens were made with.
TW_HOT bool is_call_site(Span span) {
  // A CallSite span with a nonzero `a` or `b`, or with `at_call_site` set, counts as different, so
  // `write` still stamps it on the tokens.
  return span.kind == SpanKind::CallSite && span.a == 0 && span.b == 0 && !span.at_call_site;
}

// A generator's call that names a hole twice, so that one of them has no argument: a fault of the
// engine, which the C interface turns into an internal-error answer.
class UnfilledHole : public std::exception {
 public:
  const char* what() const noexcept override { return "a template's hole was given no argument"; }
};

void fill(TokenStream& out, const QuoteArg* arg) {
  // `place` leaves a null slot for a hole that got no argument; past this check exactly one of the
  // three pointers is set, so the last branch needs no test.
  if (arg == nullptr) throw UnfilledHole();
  if (arg->tokens != nullptr) {
    out.append(arg->tokens->begin(), arg->tokens->end());
  } else if (arg->token != nullptr) {
    out.push_back(*arg->token);
  } else {
    arg->writer->write(out);
  }
}

}  // namespace

void reserve(TokenStream& out, size_t own, const QuoteArg* const* args, size_t n) {
  size_t need = out.size() + own;
  for (size_t i = 0; i < n; ++i) {
    const QuoteArg* a = args[i];
    if (a == nullptr) continue;
    // This is an estimate, not a bound: a writer counts as zero, and an argument counts once even
    // if its hole appears twice (5 tokens reserved, 10 written).
    need += a->tokens != nullptr ? a->tokens->size() : a->token != nullptr ? 1 : 0;
  }
  out.reserve(need);
}

void write(TokenStream& out, const Token* tokens, const Item* items, size_t item_count,
           const QuoteArg* const* args, Span span) {
  static_assert(std::is_trivially_copyable_v<Token>, "runs of tokens are copied as bytes");
  const bool respan = !is_call_site(span);
  // Indexes into `out` rather than pointers, since appending can reallocate it. `survey` rejects
  // templates nested deeper than `kMaxDepth`.
  size_t open[kMaxDepth];
  size_t depth = 0;
  for (const Item *item = items, *end = items + item_count; item != end; ++item) {
    switch (item->step) {
      case Step::Copy:
      case Step::CopyOpen: {
        // Taken before the append so that only this run is respanned; tokens from holes keep their
        // own spans.
        size_t at = out.size();
        const Token* first = tokens + item->first;
        out.append(first, first + item->count);
        if (respan) {
          for (Token *t = out.data() + at, *e = out.end(); t != e; ++t)
            t->span = span;
        }
        if (item->step == Step::CopyOpen) open[depth++] = out.size() - 1;
        break;
      }
      case Step::Fill:
        fill(out, args[item->hole]);
        break;
      case Step::Close:
        --depth;
        // The length counts everything after the opening token, nested groups included. For
        // `f($a)` with three tokens in `$a` and `out` empty at first, the group sits at 1 and the
        // size is 5, giving 3.
        out[open[depth]].group_len = static_cast<uint32_t>(out.size() - open[depth] - 1);
        break;
    }
  }
}

}  // namespace quote_detail

void append_separated(TokenStream& out, const FlatList<TokenStream>& items, char sep) {
  for (size_t i = 0; i < items.size(); ++i) {
    // An empty element still gets its separator; an empty list appends nothing.
    if (i > 0) out.push_back(make_punct(sep, Spacing::Alone));
    append_all(out, items[i]);
  }
}

void append_terminated(TokenStream& out, const FlatList<TokenStream>& items, char sep) {
  for (const TokenStream& item : items) {
    append_all(out, item);
    out.push_back(make_punct(sep, Spacing::Alone));
  }
}

TokenStream separated(const FlatList<TokenStream>& items, char sep) {
  TokenStream out;
  append_separated(out, items, sep);
  return out;
}

TokenStream terminated(const FlatList<TokenStream>& items, char sep) {
  TokenStream out;
  append_terminated(out, items, sep);
  return out;
}

}  // namespace tw
