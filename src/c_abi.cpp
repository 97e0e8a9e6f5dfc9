// The engine's side of the C ABI. The buffer comes from another language and is trusted for
// nothing: every field is checked before anything is read through it, and no failure of the
// derive, not even an exception, gets past tw_derive_c other than as a compile error.
#include <cstring>
#include <exception>
#include <new>

#include "c_abi.h"
#include "c_abi_internal.h"
#include "entry.h"
#include "syntax/str.h"

// The answer's two arrays, owned by hand rather than as a vector and a string: those would
// value-initialize every token and byte before the encoder writes it, at -O0 a call per token.
struct tw_output {
  tw_token* tokens = nullptr;
  size_t count = 0;
  char* text = nullptr;
  size_t text_len = 0;
  size_t text_cap = 0;

  tw_output() = default;
  tw_output(const tw_output&) = delete;
  tw_output& operator=(const tw_output&) = delete;
  ~tw_output() { release(); }

  void release() {
    if (tokens != nullptr) tw::free_bytes(tokens);
    if (text != nullptr) tw::free_bytes(text);
    tokens = nullptr;
    count = 0;
    text = nullptr;
    text_len = 0;
    text_cap = 0;
  }
  // Room for `n` tokens, all fields zero: one call for the array, where a vector's resize makes
  // one per token. Throws std::bad_alloc.
  tw_token* make_tokens(size_t n) {
    if (n > 0) {
      tokens = static_cast<tw_token*>(tw::allocate_bytes(n * sizeof(tw_token)));
      std::memset(static_cast<void*>(tokens), 0, n * sizeof(tw_token));
    }
    count = n;
    return tokens;
  }
  // Room for at least `need` bytes of text, keeping the `text_len` written. Throws std::bad_alloc.
  void reserve_text(size_t need) {
    if (need <= text_cap) return;
    size_t cap = text_cap * 2 > need ? text_cap * 2 : need;
    char* fresh = static_cast<char*>(tw::allocate_bytes(cap));
    if (text_len > 0) std::memcpy(fresh, text, text_len);
    if (text != nullptr) tw::free_bytes(text);
    text = fresh;
    text_cap = cap;
  }
};

namespace tw {

// An answer lives from tw_derive_c to tw_output_free, an ownership that only the bridge holds, so
// it is made and destroyed by hand here and nowhere else, rather than with a smart pointer's
// header.
tw_output* new_answer() {
  void* place = allocate_bytes(sizeof(tw_output));
  // Nothing is allocated yet: constructing it cannot throw.
  return ::new (place) tw_output();
}

namespace {

void delete_answer(tw_output* out) {
  out->~tw_output();
  free_bytes(out);
}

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

TW_HOT bool is_punct_char(uint8_t c) {
  return kPunct.is[c];
}

// True when s[0, n) is well-formed UTF-8: no overlong forms, no surrogates, nothing past
// U+10FFFF. Names and most literals are ASCII, so eight bytes are taken at a time while they are;
// a fixed-size memcpy is a plain load even at -O0.
bool valid_utf8(const char* s, size_t n) {
  constexpr uint64_t kHighBits = 0x8080808080808080ull;
  size_t i = 0;
  while (i < n) {
    if (n - i >= 8) {
      uint64_t word;
      std::memcpy(&word, s + i, 8);
      if ((word & kHighBits) == 0) {
        i += 8;
        continue;
      }
    }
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

TW_HOT bool same_bytes(const char* a, const char* b, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

constexpr Str kFlagsNotMeant = "flags not meant for this kind";

bool fail(Fault* why, size_t index, Str what) {
  why->what = what;
  why->token = index;
  return false;
}

// A message written into a fixed buffer, cut short where it does not fit: the messages of the C
// interface's own errors are a sentence and a fault.
class MessageText {
 public:
  MessageText& add(Str s) {
    size_t n = s.size() < kRoom - len_ ? s.size() : kRoom - len_;
    std::memcpy(chars_ + len_, s.data(), n);
    len_ += n;
    return *this;
  }
  MessageText& add_number(size_t v) {
    char digits[24];
    size_t n = 0;
    do {
      digits[n++] = char('0' + v % 10);
      v /= 10;
    } while (v != 0);
    while (n > 0 && len_ < kRoom)
      chars_[len_++] = digits[--n];
    return *this;
  }
  MessageText& add_fault(const Fault& f) {
    if (f.token != Fault::kNoToken) add("token ").add_number(f.token).add(": ");
    return add(f.what);
  }
  Str view() const { return Str(chars_, len_); }

 private:
  static constexpr size_t kRoom = 1024;
  char chars_[kRoom];
  size_t len_ = 0;
};

// The groups open at the current entry of a buffer, checked to nest: each must end inside the
// group around it. The innermost one's end is kept at hand, since it is compared at every entry.
class GroupNesting {
 public:
  explicit GroupNesting(size_t count) : count_(count), innermost_end_(count) {}

  // Closes the groups that end before entry `i`.
  TW_HOT void advance(size_t i) {
    while (innermost_end_ == i) {
      ends_.pop_back();
      innermost_end_ = ends_.empty() ? count_ : ends_.back();
    }
  }
  // Opens the group at entry `i`, holding the `len` entries after it; false when they run past
  // the group around it.
  TW_HOT bool open(size_t i, uint32_t len) {
    // i < innermost_end_, so the subtraction cannot wrap and the comparison cannot overflow.
    if (size_t(len) > innermost_end_ - i - 1) return false;
    innermost_end_ = i + 1 + len;
    ends_.push_back(innermost_end_);
    return true;
  }

 private:
  size_t count_;
  size_t innermost_end_;
  FlatList<size_t> ends_;
};

// The one walk over a buffer that everything else relies on: a token is read only once it and
// every token before it are checked, so that after it every field is meaningful and every text
// range may be read. With `decoded`, each checked token is appended to it in the engine's form
// in the same walk; on a fault it is left empty.
bool check_buffer(const tw_token* tokens, size_t count, const char* text, size_t text_len,
                  const Reach& reach, TokenStream* decoded, Fault* why) {
  if (count > 0 && tokens == nullptr) {
    *why = Fault{"no token array"};
    return false;
  }
  if (text_len > 0 && text == nullptr) {
    *why = Fault{"no text buffer"};
    return false;
  }
  // Token indices must stay clear of the bits that mark located and resolved span handles.
  if (count >= TW_SPAN_RESOLVED) {
    *why = Fault{"too many tokens"};
    return false;
  }
  // The text is checked as UTF-8 once, whole; a token's range is then well formed when it
  // neither starts nor ends inside a character.
  if (!valid_utf8(text, text_len)) {
    *why = Fault{"text is not UTF-8"};
    return false;
  }
  if (decoded != nullptr) decoded->reserve(count);
  // Each decoded token starts as a copy of this one (a punctuation mark, alone, with no origin):
  // one copy of a plain value, where making a default token sets each of its fields in turn at
  // -O0. Only what differs is written after it.
  const Token blank;
  GroupNesting groups(count);
  for (size_t i = 0; i < count; ++i) {
    groups.advance(i);
    const tw_token& t = tokens[i];
    if (reach.check_spans && t.span != TW_SPAN_CALL_SITE &&
        (t.span & ~(TW_SPAN_LOCATED | TW_SPAN_RESOLVED)) >= reach.span_count) {
      return fail(why, i, "span handle out of range");
    }
    // The token in the engine's form, made in its place as it is checked (a fault leaves the
    // list to be emptied by the caller).
    Token* d = nullptr;
    if (decoded != nullptr) {
      d = decoded->push_uninitialized();
      *d = blank;
      d->span = span_from_handle(t.span);
    }
    switch (t.kind) {
      case TW_PUNCT:
        if (!is_punct_char(t.punct)) return fail(why, i, "not a punctuation character");
        if ((t.flags & ~TW_FLAG_JOINT) != 0) return fail(why, i, kFlagsNotMeant);
        if (d != nullptr) {
          d->punct = char(t.punct);
          if ((t.flags & TW_FLAG_JOINT) != 0) d->spacing = Spacing::Joint;
        }
        continue;
      case TW_GROUP:
        if (t.delim > TW_NONE) return fail(why, i, "unknown delimiter");
        if (!groups.open(i, t.group_len)) {
          return fail(why, i, "group runs past the end of its enclosing group");
        }
        if (t.flags != 0) return fail(why, i, kFlagsNotMeant);
        if (d != nullptr) {
          d->kind = TokenKind::Group;
          d->delim = Delim(t.delim);
          d->group_len = t.group_len;
        }
        continue;
      case TW_IDENT:
        if ((t.flags & ~TW_FLAG_RAW) != 0) return fail(why, i, kFlagsNotMeant);
        break;
      case TW_LITERAL:
        if ((t.flags & ~TW_FLAG_VALUE) != 0) return fail(why, i, kFlagsNotMeant);
        break;
      default:
        return fail(why, i, "unknown token kind");
    }
    // An identifier or a literal: a text of its own.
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
    if (d != nullptr) {
      d->text = Text(text + t.text_start, t.text_len);
      d->origin = uint32_t(i);
      if (t.kind == TW_IDENT) {
        d->kind = TokenKind::Ident;
        if ((t.flags & TW_FLAG_RAW) != 0) d->raw = true;
      } else {
        d->kind = TokenKind::Literal;
        if ((t.flags & TW_FLAG_VALUE) != 0) {
          d->lit_value = true;
          d->lit = LitKind::Str;
        } else {
          d->lit = literal_kind(d->text.view());
        }
      }
    }
  }
  return true;
}

// A text written into an answer, where it was written. Slots are indexed by a text's length and
// end bytes, which tell the generator's few dozen names apart well enough.
struct WrittenText {
  const char* p;
  uint32_t n;
  uint32_t at;
};
constexpr size_t kTextSlots = 64;

// Writes `count` tokens from `in` into `tokens`, the answer's array in `out`, and their texts into
// `out`'s text, which starts with `shared`. Texts inside `shared` are referred to there; any other
// text is written once, and every token with the same text refers to that place, so that equal
// names stand at one place of the text.
// `tokens` may be the storage of `in` itself: a buffer token is smaller than a token, so the
// buffer form of token `i` ends before token `i + 1` starts, and each token is read before its
// place is written.
// With `why` given, the stream is checked as it is written, as check_answer would check the
// result (`shared` counts as checked already: it is the input's text): every punctuation
// character one the compiler takes, groups nesting, texts not empty and UTF-8, origins naming
// one of `input_count` input tokens. On a fault, answers false with it in `why`.
// Throws a std::exception when the texts do not fit the 32-bit fields.
bool encode_into(const Token* in, size_t count, tw_token* tokens, Str shared, size_t input_count,
                 tw_output& out, Fault* why) {
  static_assert(sizeof(tw_token) <= sizeof(Token) && alignof(tw_token) <= alignof(Token),
                "a token's place holds its buffer form");
  const bool check = why != nullptr;
  const char* shared_text = shared.data();
  const size_t shared_len = shared.size();
  const uintptr_t lo = reinterpret_cast<uintptr_t>(shared_text);
  const uintptr_t hi = lo + shared_len;
  // The generator's own texts come on top of the input's; a few hundred bytes are most answers.
  out.reserve_text(shared_len + 512);
  if (shared_len > 0) std::memcpy(out.text, shared_text, shared_len);
  size_t at = shared_len;
  WrittenText written[kTextSlots] = {};
  GroupNesting groups(count);
  for (size_t i = 0; i < count; ++i) {
    // Every read of `t` comes before `b` is stored in its place.
    const Token& t = in[i];
    // Made field by field (zeroing it whole is a call to memset at -O0), and stored whole once
    // made. The span and the origin are set on every path.
    tw_token b;
    b.kind = TW_IDENT;
    b.flags = 0;
    b.delim = 0;
    b.punct = 0;
    b.text_start = 0;
    b.text_len = 0;
    b.group_len = 0;
    b.span = span_handle(t.span);
    if (check) groups.advance(i);
    switch (t.kind) {
      case TokenKind::Ident:
        if (t.raw) b.flags = TW_FLAG_RAW;
        break;
      case TokenKind::Punct:
        b.kind = TW_PUNCT;
        if (t.spacing == Spacing::Joint) b.flags = TW_FLAG_JOINT;
        b.punct = uint8_t(t.punct);
        b.origin = TW_NO_ORIGIN;
        if (check && !is_punct_char(b.punct)) {
          return fail(why, i, "not a punctuation character");
        }
        std::memcpy(tokens + i, &b, sizeof b);
        continue;
      case TokenKind::Literal:
        b.kind = TW_LITERAL;
        if (t.lit_value) b.flags = TW_FLAG_VALUE;
        break;
      case TokenKind::Group:
        b.kind = TW_GROUP;
        b.delim = uint8_t(t.delim);
        b.group_len = t.group_len;
        b.origin = TW_NO_ORIGIN;
        if (check && b.delim > TW_NONE) return fail(why, i, "unknown delimiter");
        if (check && !groups.open(i, t.group_len)) {
          return fail(why, i, "group runs past the end of its enclosing group");
        }
        std::memcpy(tokens + i, &b, sizeof b);
        continue;
      default:
        if (check) return fail(why, i, "unknown token kind");
        b.origin = TW_NO_ORIGIN;
        std::memcpy(tokens + i, &b, sizeof b);
        continue;
    }
    const char* p = t.text.data();
    const size_t n = t.text.size();
    if (n == 0) {
      if (check) return fail(why, i, "empty text");
      b.text_start = uint32_t(at);
    } else if (inside(p, n, lo, hi)) {
      size_t start = size_t(reinterpret_cast<uintptr_t>(p) - lo);
      size_t end = start + n;
      if (check && (continuation(p[0]) || (end < shared_len && continuation(shared_text[end])))) {
        return fail(why, i, "text is not UTF-8");
      }
      b.text_start = uint32_t(start);
    } else {
      WrittenText& slot = written[(n + uint8_t(p[0]) + uint8_t(p[n - 1])) % kTextSlots];
      if (slot.n == n && (slot.p == p || same_bytes(slot.p, p, n))) {
        b.text_start = slot.at;
      } else {
        if (check && !valid_utf8(p, n)) return fail(why, i, "text is not UTF-8");
        if (n > UINT32_MAX - at) throw AnswerTooLarge("the answer's texts are too long");
        out.text_len = at;
        out.reserve_text(at + n);
        std::memcpy(out.text + at, p, n);
        slot.p = p;
        slot.n = uint32_t(n);
        slot.at = uint32_t(at);
        b.text_start = uint32_t(at);
        at += n;
      }
    }
    b.text_len = uint32_t(n);
    b.origin = t.origin;
    if (check && t.origin != kNoOrigin && t.origin >= input_count) {
      return fail(why, i, "origin out of range");
    }
    std::memcpy(tokens + i, &b, sizeof b);
  }
  out.text_len = at;
  return true;
}

void check_sizes(size_t count, Str shared) {
  if (count > UINT32_MAX) throw AnswerTooLarge("too many tokens in the answer");
  if (shared.size() > UINT32_MAX) throw AnswerTooLarge("the answer's texts are too long");
}

// `ts` written into fresh arrays of `out` (see encode_into).
bool encode(const TokenStream& ts, Str shared, size_t input_count, tw_output& out, Fault* why) {
  check_sizes(ts.size(), shared);
  out.release();
  tw_token* tokens = out.make_tokens(ts.size());
  return encode_into(ts.data(), ts.size(), tokens, shared, input_count, out, why);
}

// `ts` written into `out` where its tokens stand: `out` takes their storage, and `ts` is left
// empty. The answer is the largest thing the derive makes, and this way it is not held twice.
bool encode_in_place(TokenStream&& ts, Str shared, size_t input_count, tw_output& out, Fault* why) {
  if (ts.arena() != nullptr) return encode(ts, shared, input_count, out, why);
  const size_t count = ts.size();
  check_sizes(count, shared);
  out.release();
  Token* storage = ts.take_storage();
  out.tokens = reinterpret_cast<tw_token*>(storage);
  out.count = count;
  return encode_into(storage, count, out.tokens, shared, input_count, out, why);
}

// A compile error as the answer, built straight in buffer form so that nothing on this path
// depends on the rest of the engine.
void answer_with_error(tw_output& out, Str message) {
  // Far too long a message would not fit the 32-bit fields; its start says enough.
  constexpr size_t kMaxMessage = 1 << 16;
  if (message.size() > kMaxMessage) message = message.substr(0, kMaxMessage);
  out.release();
  tw_token* t = out.make_tokens(9);
  out.reserve_text(4 + 13 + message.size());
  auto punct = [&](size_t i, char c, bool joint) {
    t[i].kind = TW_PUNCT;
    t[i].flags = joint ? TW_FLAG_JOINT : 0;
    t[i].punct = uint8_t(c);
  };
  auto with_text = [&](size_t i, uint8_t kind, uint8_t flags, Str s) {
    t[i].kind = kind;
    t[i].flags = flags;
    t[i].text_start = uint32_t(out.text_len);
    t[i].text_len = uint32_t(s.size());
    if (!s.empty()) std::memcpy(out.text + out.text_len, s.data(), s.size());
    out.text_len += s.size();
  };
  for (size_t i = 0; i < 9; ++i) {
    t[i].span = TW_SPAN_CALL_SITE;
    t[i].origin = TW_NO_ORIGIN;
  }
  punct(0, ':', true);
  punct(1, ':', false);
  with_text(2, TW_IDENT, 0, "core");
  punct(3, ':', true);
  punct(4, ':', false);
  with_text(5, TW_IDENT, 0, "compile_error");
  punct(6, '!', false);
  t[7].kind = TW_GROUP;
  t[7].delim = TW_BRACE;
  t[7].group_len = 1;
  size_t at = out.text_len;
  with_text(8, TW_LITERAL, TW_FLAG_VALUE, message);
  // The message may carry an exception's text; it has to be UTF-8 to become a string literal.
  if (!valid_utf8(out.text + at, message.size())) {
    for (size_t i = at; i < out.text_len; ++i) {
      if (uint8_t(out.text[i]) >= 0x80) out.text[i] = '?';
    }
  }
}

void run(const tw_token* tokens, size_t count, const char* text, size_t text_len, tw_join_fn join,
         void* join_ctx, tw_output& out) {
  TokenStream input;
  Fault why;
  if (!decode_buffer(tokens, count, text, text_len, &input, &why)) {
    MessageText m;
    m.add("tarnwick: internal error: the compiler's tokens reached the derive damaged (");
    answer_with_error(out, m.add_fault(why).add(")").view());
    return;
  }
  HookJoiner joiner(join, join_ctx);
  TextArena arena;
  // The decoded tokens go once parsed: the answer's texts point into `text` and `arena`.
  TokenStream answer = tw_derive(static_cast<TokenStream&&>(input), joiner, arena);
  // The answer's texts start with the input's, which most copied names and literals point into;
  // it is checked as it is written.
  if (!encode_in_place(static_cast<TokenStream&&>(answer), Str(text, text_len), count, out, &why)) {
    MessageText m;
    m.add("tarnwick: internal error in the derive: it produced malformed tokens (");
    answer_with_error(out, m.add_fault(why).add(")").view());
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

bool decode_buffer(const tw_token* tokens, size_t count, const char* text, size_t text_len,
                   TokenStream* out, Fault* why) {
  out->clear();
  Reach reach;
  reach.span_count = count;
  if (check_buffer(tokens, count, text, text_len, reach, out, why)) return true;
  out->clear();
  return false;
}

bool encode_buffer(const TokenStream& ts, Str shared, size_t input_count, tw_output* out,
                   Fault* why) {
  return encode(ts, shared, input_count, *out, why);
}

bool check_answer_buffer(const tw_token* tokens, size_t count, const char* text, size_t text_len,
                         size_t input_count, Fault* why) {
  Reach reach;
  reach.check_spans = false;
  reach.check_origins = true;
  reach.origin_count = input_count;
  return check_buffer(tokens, count, text, text_len, reach, nullptr, why);
}

}  // namespace tw

extern "C" {

tw_output* tw_derive_c(const tw_token* tokens, size_t count, const char* text, size_t text_len,
                       tw_join_fn join, void* join_ctx) {
  // Unwinding into the bridge's frames is undefined behaviour, so everything stops here; only a
  // failure to allocate even the error answer gets out, as NULL.
  tw_output* out = nullptr;
  try {
    out = tw::new_answer();
    try {
      tw::run(tokens, count, text, text_len, join, join_ctx, *out);
    } catch (const std::exception& e) {
      tw::MessageText m;
      m.add("tarnwick: internal error in the derive: ").add(e.what());
      tw::answer_with_error(*out, m.view());
    } catch (...) {
      tw::answer_with_error(*out, "tarnwick: internal error in the derive: unknown exception");
    }
    return out;
  } catch (...) {
    if (out != nullptr) tw::delete_answer(out);
    return nullptr;
  }
}

const tw_token* tw_output_tokens(const tw_output* out, size_t* count) {
  size_t n = out == nullptr ? 0 : out->count;
  if (count != nullptr) *count = n;
  return n == 0 ? nullptr : out->tokens;
}

const char* tw_output_text(const tw_output* out, size_t* len) {
  size_t n = out == nullptr ? 0 : out->text_len;
  if (len != nullptr) *len = n;
  return n == 0 ? nullptr : out->text;
}

void tw_output_free(tw_output* out) {
  if (out != nullptr) tw::delete_answer(out);
}

}  // extern "C"
