// The engine's side of the C ABI. The buffer comes from another language and is trusted for
// nothing: every field is checked before anything is read through it, and no failure of the
// derive, not even an exception, gets past tw_derive_c other than as a compile error.
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "c_abi.h"
#include "c_abi_internal.h"
#include "entry.h"

struct tw_output {
  std::vector<tw_token> tokens;
  std::string text;
};

namespace {

// An answer lives from tw_derive_c to tw_output_free, an ownership that only the bridge holds, so
// it is made and destroyed by hand here and nowhere else, with the allocator the containers use
// (which <vector> brings) rather than a smart pointer's header. Throws std::bad_alloc.
tw_output* new_output() {
  tw_output* place = std::allocator<tw_output>().allocate(1);
  // Two empty containers: constructing them cannot throw.
  return ::new (static_cast<void*>(place)) tw_output();
}

void delete_output(tw_output* out) {
  out->~tw_output();
  std::allocator<tw_output>().deallocate(out, 1);
}

}  // namespace

namespace tw {
namespace {

// An answer that does not fit the buffer's 32-bit fields.
class AnswerTooLarge : public std::exception {
 public:
  explicit AnswerTooLarge(const char* what) : what_(what) {}
  const char* what() const noexcept override { return what_; }

 private:
  const char* what_;  // a string literal
};

// The characters the compiler accepts as punctuation. `\` is not among them: it is no token of
// the language, and the compiler refuses to make a punctuation token of it.
struct PunctTable {
  bool is[256] = {};
};

constexpr PunctTable make_punct_table() {
  PunctTable table;
  for (const char* c = "~!@#$%^&*-+=|;:,.<>/?'"; *c != 0; ++c)
    table.is[uint8_t(*c)] = true;
  return table;
}

// Looked up, not searched: every punctuation token of both buffers is checked.
constexpr PunctTable kPunct = make_punct_table();

bool is_punct_char(uint8_t c) {
  return kPunct.is[c];
}

// True when `s` is well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
// Read through a pointer: at -O0 a string_view subscript is a call per byte.
bool valid_utf8(std::string_view text) {
  const char* s = text.data();
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    uint8_t c = uint8_t(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len = 0;
    uint32_t min = 0;
    uint32_t cp = 0;
    if ((c & 0xe0) == 0xc0) {
      len = 2, min = 0x80, cp = c & 0x1f;
    } else if ((c & 0xf0) == 0xe0) {
      len = 3, min = 0x800, cp = c & 0x0f;
    } else if ((c & 0xf8) == 0xf0) {
      len = 4, min = 0x10000, cp = c & 0x07;
    } else {
      return false;
    }
    if (n - i < len) return false;
    for (size_t k = 1; k < len; ++k) {
      uint8_t d = uint8_t(s[i + k]);
      if ((d & 0xc0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3f);
    }
    if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    i += len;
  }
  return true;
}

// How far span handles and origins may reach: for the input, only to its own tokens; for an
// answer, span handles are the bridge's to check (joined spans lie past the input) and origins
// must name an input token.
struct Reach {
  bool check_spans = true;
  size_t span_count = 0;
  bool check_origins = false;
  size_t origin_count = 0;
};

TW_HOT bool continuation(char c) {
  return (uint8_t(c) & 0xc0) == 0x80;
}

// Whether [p, p + n) lies in [lo, hi), compared as addresses: a token's text may lie in any
// buffer.
TW_HOT bool inside(const char* p, size_t n, uintptr_t lo, uintptr_t hi) {
  uintptr_t a = reinterpret_cast<uintptr_t>(p);
  return n > 0 && a >= lo && a <= hi && n <= hi - a;
}

bool fail(std::string* why, size_t index, std::string_view what) {
  *why = "token " + std::to_string(index) + ": " + std::string(what);
  return false;
}

// The one walk over a buffer that everything else relies on: after it, every token's fields are
// meaningful and every text range may be read.
bool check_buffer(const tw_token* tokens, size_t count, const char* text, size_t text_len,
                  const Reach& reach, std::string* why) {
  if (count > 0 && tokens == nullptr) {
    *why = "no token array";
    return false;
  }
  if (text_len > 0 && text == nullptr) {
    *why = "no text buffer";
    return false;
  }
  // Token indices must stay clear of the bit that marks located span handles.
  if (count >= TW_SPAN_LOCATED) {
    *why = "too many tokens";
    return false;
  }
  // The text is checked as UTF-8 once, whole; a token's range is then well formed when it
  // neither starts nor ends inside a character.
  if (!valid_utf8(std::string_view(text, text_len))) {
    *why = "text is not UTF-8";
    return false;
  }
  // Ends of the groups open at the current token, innermost last; the innermost one's end is
  // kept at hand, since it is compared at every token.
  std::vector<size_t> open_ends;
  size_t innermost_end = count;
  for (size_t i = 0; i < count; ++i) {
    while (innermost_end == i) {
      open_ends.pop_back();
      innermost_end = open_ends.empty() ? count : open_ends.back();
    }
    const tw_token& t = tokens[i];
    if (reach.check_spans && t.span != TW_SPAN_CALL_SITE &&
        (t.span & ~TW_SPAN_LOCATED) >= reach.span_count) {
      return fail(why, i, "span handle out of range");
    }
    uint8_t allowed_flags = 0;
    switch (t.kind) {
      case TW_IDENT:
        allowed_flags = TW_FLAG_RAW;
        break;
      case TW_PUNCT:
        allowed_flags = TW_FLAG_JOINT;
        if (!is_punct_char(t.punct)) return fail(why, i, "not a punctuation character");
        break;
      case TW_LITERAL:
        allowed_flags = TW_FLAG_VALUE;
        break;
      case TW_GROUP: {
        if (t.delim > TW_NONE) return fail(why, i, "unknown delimiter");
        // i < innermost_end, so the subtraction cannot wrap and the comparison cannot overflow.
        if (size_t(t.group_len) > innermost_end - i - 1) {
          return fail(why, i, "group runs past the end of its enclosing group");
        }
        innermost_end = i + 1 + t.group_len;
        open_ends.push_back(innermost_end);
        break;
      }
      default:
        return fail(why, i, "unknown token kind");
    }
    if ((t.flags & ~allowed_flags) != 0) return fail(why, i, "flags not meant for this kind");
    if (t.kind == TW_IDENT || t.kind == TW_LITERAL) {
      if (t.text_len == 0) return fail(why, i, "empty text");
      if (t.text_start > text_len || t.text_len > text_len - t.text_start) {
        return fail(why, i, "text range out of bounds");
      }
      size_t end = size_t(t.text_start) + t.text_len;
      if (continuation(text[t.text_start]) || (end < text_len && continuation(text[end]))) {
        return fail(why, i, "text is not UTF-8");
      }
      if (reach.check_origins && t.origin != TW_NO_ORIGIN && t.origin >= reach.origin_count) {
        return fail(why, i, "origin out of range");
      }
    }
  }
  return true;
}

// A compile error as the answer, built straight in buffer form so that nothing on this path
// depends on the rest of the engine.
void answer_with_error(tw_output& out, std::string_view message) {
  out.tokens.clear();
  out.text.clear();
  // The message may carry an exception's text; it has to be UTF-8 to become a string literal.
  std::string clean(message);
  if (!valid_utf8(clean)) {
    for (char& c : clean) {
      if (uint8_t(c) >= 0x80) c = '?';
    }
  }
  auto punct = [&](char c, bool joint) {
    tw_token t{};
    t.kind = TW_PUNCT;
    t.flags = joint ? TW_FLAG_JOINT : 0;
    t.punct = uint8_t(c);
    t.span = TW_SPAN_CALL_SITE;
    t.origin = TW_NO_ORIGIN;
    out.tokens.push_back(t);
  };
  auto with_text = [&](uint8_t kind, uint8_t flags, std::string_view s) {
    tw_token t{};
    t.kind = kind;
    t.flags = flags;
    t.span = TW_SPAN_CALL_SITE;
    t.text_start = uint32_t(out.text.size());
    t.text_len = uint32_t(s.size());
    t.origin = TW_NO_ORIGIN;
    out.text.append(s);
    out.tokens.push_back(t);
  };
  punct(':', true);
  punct(':', false);
  with_text(TW_IDENT, 0, "core");
  punct(':', true);
  punct(':', false);
  with_text(TW_IDENT, 0, "compile_error");
  punct('!', false);
  tw_token group{};
  group.kind = TW_GROUP;
  group.delim = TW_BRACE;
  group.span = TW_SPAN_CALL_SITE;
  group.group_len = 1;
  group.origin = TW_NO_ORIGIN;
  out.tokens.push_back(group);
  // Far too long a message would not fit the 32-bit fields; its start says enough.
  constexpr size_t kMaxMessage = 1 << 16;
  if (clean.size() > kMaxMessage) clean.resize(kMaxMessage);
  with_text(TW_LITERAL, TW_FLAG_VALUE, clean);
}

void run(const tw_token* tokens, size_t count, const char* text, size_t text_len, tw_join_fn join,
         void* join_ctx, tw_output& out) {
  TokenStream input;
  std::string why;
  if (!decode_tokens(tokens, count, text, text_len, &input, &why)) {
    answer_with_error(out,
                      "tarnwick: internal error: the compiler's tokens reached the derive "
                      "damaged (" +
                          why + ")");
    return;
  }
  HookJoiner joiner(join, join_ctx);
  TextArena arena;
  TokenStream answer = tw_derive(input, joiner, arena);
  // The answer's texts start with the input's, which most copied names and literals point into.
  encode_tokens(answer, &out.tokens, &out.text, std::string_view(text, text_len));
  if (!check_answer(out.tokens, out.text, count, &why)) {
    answer_with_error(out,
                      "tarnwick: internal error in the derive: it produced malformed "
                      "tokens (" +
                          why + ")");
  }
}

}  // namespace

bool HookJoiner::join(Span a, Span b, Span* out) const {
  if (hook_ == nullptr || a.kind != SpanKind::Host || b.kind != SpanKind::Host) return false;
  uint32_t ha = span_handle(a);
  uint32_t hb = span_handle(b);
  if (ha == TW_SPAN_CALL_SITE || hb == TW_SPAN_CALL_SITE) return false;
  uint32_t joined = TW_SPAN_CALL_SITE;
  if (hook_(context_, ha, hb, &joined) != 1 || joined == TW_SPAN_CALL_SITE) return false;
  *out = span_from_handle(joined);
  return true;
}

bool decode_tokens(const tw_token* tokens, size_t count, const char* text, size_t text_len,
                   TokenStream* out, std::string* why) {
  out->clear();
  Reach reach;
  reach.span_count = count;
  if (!check_buffer(tokens, count, text, text_len, reach, why)) return false;
  out->reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const tw_token& b = tokens[i];
    Token t;
    t.span = span_from_handle(b.span);
    switch (b.kind) {
      case TW_IDENT:
        t.kind = TokenKind::Ident;
        t.raw = (b.flags & TW_FLAG_RAW) != 0;
        break;
      case TW_PUNCT:
        t.kind = TokenKind::Punct;
        t.punct = char(b.punct);
        t.spacing = (b.flags & TW_FLAG_JOINT) ? Spacing::Joint : Spacing::Alone;
        break;
      case TW_LITERAL:
        t.kind = TokenKind::Literal;
        t.lit_value = (b.flags & TW_FLAG_VALUE) != 0;
        break;
      default:
        t.kind = TokenKind::Group;
        t.delim = Delim(b.delim);
        t.group_len = b.group_len;
        break;
    }
    if (t.kind == TokenKind::Ident || t.kind == TokenKind::Literal) {
      t.text = std::string_view(text + b.text_start, b.text_len);
      t.origin = uint32_t(i);
    }
    if (t.kind == TokenKind::Literal) t.lit = t.lit_value ? LitKind::Str : literal_kind(t.text);
    out->push_back(std::move(t));
  }
  return true;
}

void encode_tokens(const TokenStream& ts, std::vector<tw_token>* tokens, std::string* text,
                   std::string_view shared) {
  if (ts.size() > UINT32_MAX) throw AnswerTooLarge("too many tokens in the answer");
  const Token* in = ts.data();
  const size_t count = ts.size();
  const uintptr_t lo = reinterpret_cast<uintptr_t>(shared.data());
  const uintptr_t hi = lo + shared.size();
  // Sized first, so that the tokens and texts are written through plain pointers below rather
  // than appended one by one.
  size_t text_size = shared.size();
  for (size_t i = 0; i < count; ++i) {
    const Token& t = in[i];
    if (t.kind != TokenKind::Ident && t.kind != TokenKind::Literal) continue;
    const char* p = t.text.data();
    size_t n = t.text.size();
    if (inside(p, n, lo, hi)) continue;
    if (n > UINT32_MAX - text_size) throw AnswerTooLarge("the answer's texts are too long");
    text_size += n;
  }
  text->resize(text_size);
  char* chars = text->data();
  if (!shared.empty()) shared.copy(chars, shared.size());
  size_t at = shared.size();
  tokens->resize(count);
  tw_token* out = tokens->data();
  for (size_t i = 0; i < count; ++i) {
    const Token& t = in[i];
    tw_token& b = out[i];
    b = tw_token{};
    b.span = span_handle(t.span);
    b.origin = TW_NO_ORIGIN;
    switch (t.kind) {
      case TokenKind::Ident:
        b.kind = TW_IDENT;
        b.flags = t.raw ? TW_FLAG_RAW : 0;
        break;
      case TokenKind::Punct:
        b.kind = TW_PUNCT;
        b.flags = t.spacing == Spacing::Joint ? TW_FLAG_JOINT : 0;
        b.punct = uint8_t(t.punct);
        break;
      case TokenKind::Literal:
        b.kind = TW_LITERAL;
        b.flags = t.lit_value ? TW_FLAG_VALUE : 0;
        break;
      case TokenKind::Group:
        b.kind = TW_GROUP;
        b.delim = uint8_t(t.delim);
        b.group_len = t.group_len;
        break;
    }
    if (t.kind == TokenKind::Ident || t.kind == TokenKind::Literal) {
      const char* p = t.text.data();
      size_t n = t.text.size();
      if (inside(p, n, lo, hi)) {
        b.text_start = uint32_t(reinterpret_cast<uintptr_t>(p) - lo);
      } else {
        b.text_start = uint32_t(at);
        for (size_t k = 0; k < n; ++k)
          chars[at + k] = p[k];
        at += n;
      }
      b.text_len = uint32_t(n);
      b.origin = t.origin;
    }
  }
}

bool check_answer(const std::vector<tw_token>& tokens, const std::string& text, size_t input_count,
                  std::string* why) {
  Reach reach;
  reach.check_spans = false;
  reach.check_origins = true;
  reach.origin_count = input_count;
  return check_buffer(tokens.data(), tokens.size(), text.data(), text.size(), reach, why);
}

}  // namespace tw

extern "C" {

tw_output* tw_derive_c(const tw_token* tokens, size_t count, const char* text, size_t text_len,
                       tw_join_fn join, void* join_ctx) {
  // Unwinding into the bridge's frames is undefined behaviour, so everything stops here; only a
  // failure to allocate even the error answer gets out, as NULL.
  tw_output* out = nullptr;
  try {
    out = new_output();
    try {
      tw::run(tokens, count, text, text_len, join, join_ctx, *out);
    } catch (const std::exception& e) {
      tw::answer_with_error(*out,
                            std::string("tarnwick: internal error in the derive: ") + e.what());
    } catch (...) {
      tw::answer_with_error(*out, "tarnwick: internal error in the derive: unknown exception");
    }
    return out;
  } catch (...) {
    if (out != nullptr) delete_output(out);
    return nullptr;
  }
}

const tw_token* tw_output_tokens(const tw_output* out, size_t* count) {
  size_t n = out == nullptr ? 0 : out->tokens.size();
  if (count != nullptr) *count = n;
  return n == 0 ? nullptr : out->tokens.data();
}

const char* tw_output_text(const tw_output* out, size_t* len) {
  size_t n = out == nullptr ? 0 : out->text.size();
  if (len != nullptr) *len = n;
  return n == 0 ? nullptr : out->text.data();
}

void tw_output_free(tw_output* out) {
  if (out != nullptr) delete_output(out);
}

}  // extern "C"
