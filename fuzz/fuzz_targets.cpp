// The lexer, text-to-derive and C ABI targets, and the checks they share.
#include "fuzz_targets.h"

#include <cstring>
#include <vector>

#include "c_abi.h"
#include "entry.h"
#include "expand.h"
#include "input_generator.h"
#include "support/c_abi_buffers.h"
#include "syntax/lexer.h"
#include "syntax/parse.h"

namespace tw::fuzz {

namespace {

std::string_view as_text(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

// The stream as the lexer would read its flat form: groups without delimiters dropped (their
// contents kept in place), every other group's length recounted.
TokenStream strip_invisible(const TokenStream& ts) {
  TokenStream out;
  struct Open {
    size_t end;    // in `ts`
    size_t index;  // in `out`, or SIZE_MAX for an invisible group
  };
  std::vector<Open> open;
  for (size_t i = 0; i <= ts.size(); ++i) {
    while (!open.empty() && open.back().end <= i) {
      if (open.back().index != SIZE_MAX) close_group(out, open.back().index);
      open.pop_back();
    }
    if (i == ts.size()) break;
    const Token& t = ts[i];
    if (t.kind != TokenKind::Group) {
      out.push_back(t);
      continue;
    }
    size_t index = SIZE_MAX;
    if (t.delim != Delim::None) index = open_group(out, t.delim, t.span);
    open.push_back(Open{tree_end(ts, i), index});
  }
  return out;
}

std::string describe(const Token& t) {
  switch (t.kind) {
    case TokenKind::Ident:
      return std::string(t.raw ? "ident r#" : "ident ") + std::string(t.text.view());
    case TokenKind::Punct:
      return std::string("punct ") + t.punct;
    case TokenKind::Literal:
      return "literal " + literal_text(t);
    case TokenKind::Group:
      return "group " + std::to_string(int(t.delim)) + " of " + std::to_string(t.group_len);
  }
  return "?";
}

// The derive's answer must always be something the compiler can take: balanced, and either an
// impl or compile errors. Either way it is never empty.
std::string check_answer_tokens(const TokenStream& out) {
  if (out.empty()) return "the derive answered with no tokens at all";
  return check_relexes(out);
}

}  // namespace

bool same_tokens(const TokenStream& a, const TokenStream& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const Token& x = a[i];
    const Token& y = b[i];
    if (x.kind != y.kind || x.spacing != y.spacing || x.delim != y.delim || x.lit != y.lit ||
        x.raw != y.raw || x.lit_value != y.lit_value || x.punct != y.punct ||
        x.group_len != y.group_len || x.origin != y.origin || !(x.span == y.span) ||
        x.text != y.text) {
      return false;
    }
  }
  return true;
}

std::string check_relexes(const TokenStream& ts) {
  if (!well_formed(ts)) return "group lengths do not nest";
  std::string flat = to_flat(ts);
  TokenStream back;
  TextArena text;
  LexError err;
  // Read back after a space: a flat form that begins `#!` (from `#` joint to `!`) would
  // otherwise be taken for an interpreter line, which only exists at the very start of a file.
  if (!lex(" " + flat, text, &back, &err)) {
    return "the flat form does not lex (" + std::to_string(err.line) + ":" +
           std::to_string(err.column) + ": " + err.message + "): " + flat;
  }
  TokenStream visible = strip_invisible(ts);
  size_t n = visible.size() < back.size() ? visible.size() : back.size();
  for (size_t i = 0; i < n; ++i) {
    if (!same_spelling(visible[i], back[i])) {
      return "the flat form lexes differently at token " + std::to_string(i) + " (" +
             describe(visible[i]) + " became " + describe(back[i]) + "): " + flat;
    }
  }
  if (visible.size() != back.size()) {
    return "the flat form lexes to " + std::to_string(back.size()) + " tokens instead of " +
           std::to_string(visible.size()) + ": " + flat;
  }
  return "";
}

std::string run_lex(const uint8_t* data, size_t size) {
  TokenStream ts;
  TextArena text;
  LexError err;
  if (!lex(as_text(data, size), text, &ts, &err)) {
    if (err.message.empty() || err.line == 0 || err.column == 0) {
      return "lex error without a message or a position";
    }
    return "";
  }
  return check_relexes(ts);
}

std::string run_derive_text(const uint8_t* data, size_t size) {
  std::string_view text = as_text(data, size);
  TokenStream ts;
  TextArena arena;
  LexError err;
  if (!lex(text, arena, &ts, &err)) return "";
  SpanJoiner joiner;
  std::string found = check_answer_tokens(tw_derive(ts, joiner, arena));
  if (!found.empty()) return "whole text: " + found;
  ExpandResult r = expand_source(text);
  if (!r.ok) return "the expander cannot lex text the lexer read: " + r.error;
  for (const Expansion& e : r.expansions) {
    found = check_answer_tokens(e.output);
    if (!found.empty()) return "item `" + e.item_name + "`: " + found;
  }
  return "";
}

namespace {

// An independent reading of the buffer's structure: what must be refused so that nothing is
// read out of bounds. The decoder refuses more than this (spans, flags, UTF-8, punctuation).
bool structurally_sound(const std::vector<tw_token>& tokens, size_t text_len) {
  std::vector<size_t> ends;
  for (size_t i = 0; i < tokens.size(); ++i) {
    while (!ends.empty() && ends.back() == i)
      ends.pop_back();
    const tw_token& t = tokens[i];
    if (t.kind > TW_GROUP) return false;
    if (t.kind == TW_GROUP) {
      if (t.delim > TW_NONE) return false;
      uint64_t end = uint64_t(i) + 1 + t.group_len;
      uint64_t limit = ends.empty() ? tokens.size() : ends.back();
      if (end > limit) return false;
      ends.push_back(size_t(end));
    }
    if (t.kind == TW_IDENT || t.kind == TW_LITERAL) {
      if (uint64_t(t.text_start) + t.text_len > text_len) return false;
    }
  }
  return true;
}

struct JoinContext {
  size_t count;
  bool joins;
};

// A bridge that joins every pair it is asked about into a new handle past the input's, the way
// the real one appends joined spans to its table; or one that never can.
int join_hook(void* ctx, uint32_t a, uint32_t b, uint32_t* joined) {
  const JoinContext& c = *static_cast<const JoinContext*>(ctx);
  if (!c.joins) return 0;
  *joined = uint32_t(c.count + (a ^ b) % 7);
  return 1;
}

void set_field(tw_token& t, uint8_t field, uint32_t value) {
  switch (field % 9) {
    case 0:
      t.kind = uint8_t(value);
      break;
    case 1:
      t.flags = uint8_t(value);
      break;
    case 2:
      t.delim = uint8_t(value);
      break;
    case 3:
      t.punct = uint8_t(value);
      break;
    case 4:
      t.span = value;
      break;
    case 5:
      t.text_start = value;
      break;
    case 6:
      t.text_len = value;
      break;
    case 7:
      t.group_len = value;
      break;
    default:
      t.origin = value;
      break;
  }
}

uint32_t read_u32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The buffer as the bridge would hand it over for the text's tokens: every span the handle of
// the token's own index.
void buffer_from_text(std::string_view source, std::vector<tw_token>* tokens, std::string* text) {
  TokenStream ts;
  TextArena arena;
  LexError err;
  lex(source, arena, &ts, &err);
  encode_tokens(ts, tokens, text);
  for (size_t i = 0; i < tokens->size(); ++i) {
    (*tokens)[i].span = uint32_t(i);
    (*tokens)[i].origin = TW_NO_ORIGIN;
  }
}

}  // namespace

// Input layout. Byte 0: bit 0 picks the form, bit 1 whether the bridge joins spans.
//   raw form:  a 16-bit token count, that many 24-byte tw_token records, then the text buffer.
//   text form: Rust text up to the first NUL byte, lexed and encoded as the bridge would, then
//              7-byte patches (16-bit token index, field number, 32-bit value) damaging it.
std::string run_c_abi(const uint8_t* data, size_t size) {
  if (size == 0) return "";
  uint8_t mode = data[0];
  const uint8_t* p = data + 1;
  size_t left = size - 1;
  std::vector<tw_token> tokens;
  std::string text_buffer;
  if ((mode & 1) == 0) {
    size_t want = left >= 2 ? size_t(p[0] | p[1] << 8) : 0;
    p += left >= 2 ? 2 : left;
    left -= left >= 2 ? 2 : left;
    size_t count = want < left / sizeof(tw_token) ? want : left / sizeof(tw_token);
    tokens.resize(count);
    if (count > 0) std::memcpy(tokens.data(), p, count * sizeof(tw_token));
    p += count * sizeof(tw_token);
    left -= count * sizeof(tw_token);
    text_buffer.assign(reinterpret_cast<const char*>(p), left);
  } else {
    const void* nul = std::memchr(p, 0, left);
    size_t text_len = nul ? size_t(static_cast<const uint8_t*>(nul) - p) : left;
    buffer_from_text(std::string_view(reinterpret_cast<const char*>(p), text_len), &tokens,
                     &text_buffer);
    p += text_len;
    left -= text_len;
    if (left > 0) ++p, --left;
    for (; left >= 7 && !tokens.empty(); p += 7, left -= 7) {
      size_t index = size_t(p[0] | p[1] << 8) % tokens.size();
      set_field(tokens[index], p[2], read_u32(p + 3));
    }
  }
  // Exact-size copies, so that any read past either end is caught.
  std::vector<char> text(text_buffer.begin(), text_buffer.end());
  std::vector<tw_token> buffer(tokens.begin(), tokens.end());
  const tw_token* tok_ptr = buffer.empty() ? nullptr : buffer.data();
  const char* text_ptr = text.empty() ? nullptr : text.data();

  TokenStream decoded;
  std::string why;
  bool accepted = decode_tokens(tok_ptr, buffer.size(), text_ptr, text.size(), &decoded, &why);
  if (accepted && !structurally_sound(buffer, text.size())) {
    return "the decoder accepted a buffer whose groups or text ranges are out of bounds";
  }
  if (!accepted && why.empty()) return "the decoder refused a buffer without saying why";

  JoinContext ctx{buffer.size(), (mode & 2) != 0};
  tw_output* out = tw_derive_c(tok_ptr, buffer.size(), text_ptr, text.size(), join_hook, &ctx);
  if (out == nullptr) return "tw_derive_c answered NULL";
  size_t out_count = 0;
  size_t out_text_len = 0;
  const tw_token* out_tokens = tw_output_tokens(out, &out_count);
  const char* out_text = tw_output_text(out, &out_text_len);
  std::vector<tw_token> answer(out_tokens, out_tokens + out_count);
  std::string answer_text(out_text == nullptr ? "" : std::string(out_text, out_text_len));
  tw_output_free(out);

  if (answer.empty()) return "tw_derive_c answered with no tokens";
  if (!check_answer(answer, answer_text, buffer.size(), &why)) {
    return "tw_derive_c answered with a malformed buffer: " + why;
  }
  TokenStream answer_tokens;
  std::vector<tw_token> relaxed = answer;
  for (tw_token& t : relaxed)
    t.span = TW_SPAN_CALL_SITE;
  if (!decode_tokens(relaxed.data(), relaxed.size(), answer_text.data(), answer_text.size(),
                     &answer_tokens, &why)) {
    return "the answer does not decode: " + why;
  }
  std::vector<RenderedError> errors;
  bool is_error = output_errors(answer_tokens, &errors);
  if (!accepted) {
    // A refused buffer is answered with exactly one compile error.
    if (!is_error || errors.size() != 1) {
      return "a refused buffer was not answered with one compile error";
    }
  } else if (is_error) {
    // A sound buffer gets an impl or the user's errors; an internal error is the engine's fault.
    for (const RenderedError& e : errors) {
      if (e.message.find("internal error") != std::string::npos) return e.message;
    }
  }
  return "";
}

namespace {

// A compiler that can join spans: the join of two host spans is a new host span past the input,
// the same one for the same pair.
class HostJoiner : public SpanJoiner {
 public:
  bool join(Span a, Span b, Span* out) const override {
    if (a.kind != SpanKind::Host || b.kind != SpanKind::Host) return false;
    *out = Span::host(1000000 + a.a % 1000 + (b.a % 1000) * 1000);
    return true;
  }
};

}  // namespace

std::string run_generated(const uint8_t* data, size_t size) {
  ByteSource src(data, size);
  bool joins = src.below(2) == 1;
  TextArena text;
  TokenStream input = generate_definition(src, text);
  SpanJoiner plain;
  HostJoiner host;
  const SpanJoiner& joiner = joins ? static_cast<const SpanJoiner&>(host) : plain;

  Tree tree(text);
  Error err;
  if (!parse_all(input, parse_derive_input, joiner, text, &tree, &err)) {
    std::string what(err.messages.empty() ? "?" : err.messages[0].text);
    return "a valid definition does not parse (" + what + "): " + to_flat(input);
  }
  // The tree keeps every token, in order.
  TokenStream printed = strip_invisible(print(*tree.root()));
  TokenStream visible = strip_invisible(input);
  bool kept = printed.size() == visible.size();
  for (size_t i = 0; kept && i < visible.size(); ++i) {
    kept = same_spelling(printed[i], visible[i]) && printed[i].span == visible[i].span;
  }
  if (!kept) return "the syntax tree does not print back its input: " + to_flat(input);

  TokenStream first = tw_derive(input, joiner, text);
  TokenStream second = tw_derive(input, joiner, text);
  if (!same_tokens(first, second)) {
    return "two runs on the same input answer differently: " + to_flat(input);
  }
  std::string found = check_answer_tokens(first);
  if (!found.empty()) return found + "\n  input: " + to_flat(input);

  // The same input through the C ABI, as the bridge hands it over, gives the same answer.
  if (!joins) {
    std::vector<tw_token> buffer;
    std::string text;
    encode_tokens(input, &buffer, &text);
    tw_output* out =
        tw_derive_c(buffer.data(), buffer.size(), text.data(), text.size(), nullptr, nullptr);
    if (out == nullptr) return "tw_derive_c answered NULL";
    size_t n = 0;
    size_t text_len = 0;
    const tw_token* tokens = tw_output_tokens(out, &n);
    const char* out_text = tw_output_text(out, &text_len);
    std::vector<tw_token> answer(tokens, tokens + n);
    std::string answer_text(out_text == nullptr ? "" : std::string(out_text, text_len));
    tw_output_free(out);
    std::vector<tw_token> expected;
    std::string expected_text;
    encode_tokens(first, &expected, &expected_text);
    bool same = answer.size() == expected.size();
    for (size_t i = 0; same && i < answer.size(); ++i) {
      const tw_token& a = answer[i];
      const tw_token& e = expected[i];
      same = a.kind == e.kind && a.flags == e.flags && a.delim == e.delim && a.punct == e.punct &&
             a.span == e.span && a.group_len == e.group_len &&
             answer_text.compare(a.text_start, a.text_len, expected_text, e.text_start,
                                 e.text_len) == 0;
      // An identifier or literal handed back as the compiler's own names that very token.
      if (same && a.origin != TW_NO_ORIGIN) {
        same = a.origin < buffer.size() &&
               text.compare(buffer[a.origin].text_start, buffer[a.origin].text_len, answer_text,
                            a.text_start, a.text_len) == 0;
      }
    }
    if (!same) return "the C ABI answers differently from the engine: " + to_flat(input);
  }
  return "";
}

}  // namespace tw::fuzz
