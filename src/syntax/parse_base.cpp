// The parser's cursor primitives and the whole-sequence entry.
#include "syntax/parse.h"

namespace tw {

namespace {

// Ordered by length, so a lookup stops at the first longer word. Views whose accessors are
// inline: the lookup reads them for every identifier it is asked about.
constexpr Str kKeywords[] = {
    "as",       "do",       "fn",       "if",     "in",     "box",    "dyn",     "for",
    "let",      "mod",      "mut",      "pub",    "ref",    "try",    "use",     "else",
    "enum",     "impl",     "loop",     "move",   "priv",   "self",   "Self",    "true",
    "type",     "async",    "await",    "break",  "const",  "crate",  "false",   "final",
    "macro",    "match",    "super",    "trait",  "where",  "while",  "yield",   "become",
    "extern",   "return",   "static",   "struct", "typeof", "unsafe", "unsized", "virtual",
    "abstract", "continue", "override",
};

constexpr size_t kKeywordCount = sizeof(kKeywords) / sizeof(kKeywords[0]);
constexpr size_t kLongestKeyword = 8;

// Where the words of each length start in the table (and, one past, where they end).
struct KeywordStarts {
  size_t at[kLongestKeyword + 2] = {};
};

constexpr KeywordStarts keyword_starts() {
  KeywordStarts starts;
  size_t i = 0;
  for (size_t len = 0; len <= kLongestKeyword + 1; ++len) {
    while (i < kKeywordCount && kKeywords[i].size() < len)
      ++i;
    starts.at[len] = i;
  }
  return starts;
}

constexpr KeywordStarts kKeywordStarts = keyword_starts();

// For each length, the first or the last letters of its keywords, as bits of the letter's value
// modulo 64: most identifiers are told apart by their length and end letters without a
// comparison.
struct KeywordLetters {
  uint64_t of[kLongestKeyword + 1] = {};
};

TW_HOT constexpr uint64_t letter_bit(char c) {
  return uint64_t(1) << (uint8_t(c) & 63);
}

constexpr KeywordLetters keyword_letters(bool last) {
  KeywordLetters letters;
  for (Str k : kKeywords)
    letters.of[k.size()] |= letter_bit(k[last ? k.size() - 1 : 0]);
  return letters;
}

constexpr KeywordLetters kKeywordFirsts = keyword_letters(false);
constexpr KeywordLetters kKeywordLasts = keyword_letters(true);

constexpr bool ordered_by_length() {
  for (size_t i = 1; i < kKeywordCount; ++i) {
    if (kKeywords[i - 1].size() > kKeywords[i].size()) return false;
  }
  return kKeywords[kKeywordCount - 1].size() == kLongestKeyword;
}
static_assert(ordered_by_length());

}  // namespace

bool is_keyword(Text word) {
  // Asked for nearly every identifier the parser peeks at, so it reads plain memory: compare only
  // against words of the same length, and only those with the same first letter in full.
  const size_t n = word.size();
  if (n > kLongestKeyword || n == 0) return false;
  const char* w = word.data();
  if ((kKeywordLasts.of[n] & letter_bit(w[n - 1])) == 0) return false;
  if ((kKeywordFirsts.of[n] & letter_bit(w[0])) == 0) return false;
  for (size_t i = kKeywordStarts.at[n]; i < kKeywordStarts.at[n + 1]; ++i) {
    const char* k = kKeywords[i].data();
    if (k[0] != w[0]) continue;
    size_t j = 1;
    while (j < n && k[j] == w[j])
      ++j;
    if (j == n) return true;
  }
  return false;
}

bool Parser::peek_punct_run(Word op, size_t n) const {
  const Token* t = peek(n);
  if (t == nullptr) return false;
  size_t i = static_cast<size_t>(t - toks_);
  const char* chars = op.chars;
  const size_t len = op.size;
  for (size_t k = 0; k < len; ++k) {
    if (i + k >= end_) return false;
    const Token& c = toks_[i + k];
    if (c.kind != TokenKind::Punct || c.punct != chars[k]) return false;
    if (k + 1 < len && c.spacing != Spacing::Joint) return false;
  }
  return true;
}

bool Parser::peek_keyword(Word kw, size_t n) const {
  const Token* t = peek(n);
  return t != nullptr && t->is_ident(kw);
}

bool Parser::peek_punct(Word op, size_t n) const {
  // Most answers are no, and the first character tells; one character needs no look at the
  // spacing. (An operator is never empty.)
  const Token* t = peek(n);
  if (t == nullptr || t->kind != TokenKind::Punct || t->punct != op.chars[0]) return false;
  return op.size == 1 || peek_punct_run(op, n);
}

bool Parser::peek_group(Delim d, size_t n) const {
  const Token* t = peek(n);
  return t != nullptr && t->is_group(d);
}

bool Parser::peek_ident(size_t n) const {
  const Token* t = peek(n);
  return t != nullptr && t->kind == TokenKind::Ident && (t->raw || !is_keyword(t->text));
}

bool Parser::peek_any_ident(size_t n) const {
  const Token* t = peek(n);
  return t != nullptr && t->kind == TokenKind::Ident;
}

namespace {

// `'name`, or a `$l:lifetime` fragment: a group without delimiters holding exactly that.
bool lifetime_at(const TokenStream& ts, size_t i, size_t end) {
  if (i < end && ts[i].is_group(Delim::None) && ts[i].group_len == 2) {
    return lifetime_at(ts, i + 1, i + 3);
  }
  return i + 1 < end && ts[i].is_punct('\'') && ts[i + 1].kind == TokenKind::Ident;
}

}  // namespace

bool Parser::peek_lifetime(size_t n) const {
  const Token* t = peek(n);
  return t != nullptr && lifetime_at(*ts_, static_cast<size_t>(t - ts_->data()), end_);
}

bool Parser::peek_literal(size_t n) const {
  const Token* t = peek(n);
  return t != nullptr && t->kind == TokenKind::Literal;
}

bool Parser::eat_punct(Word op, NodeBuilder& into) {
  if (!peek_punct(op)) return false;
  for (size_t k = 0; k < op.size; ++k) {
    into.add(punct_token(toks_[pos_], k + 1 < op.size));
    ++pos_;
  }
  return true;
}

bool Parser::eat_keyword(Word kw, NodeBuilder& into) {
  if (!peek_keyword(kw)) return false;
  into.add((*ts_)[pos_]);
  ++pos_;
  return true;
}

void Parser::take_tree(NodeBuilder& into) {
  const Token& t = (*ts_)[pos_];
  if (t.kind == TokenKind::Group) {
    NodeBuilder g = node(NodeKind::Group);
    g.open_group(t.delim, t.span);
    NodeBuilder v = node(NodeKind::Verbatim);
    v.add_tokens(toks_ + pos_ + 1, toks_ + pos_ + 1 + t.group_len);
    g.add(v);
    into.add(g);
  } else {
    into.add(t);
  }
  bump();
}

bool Parser::expect_ident(NodeBuilder& into) {
  if (!peek_ident()) return fail("expected identifier");
  into.add((*ts_)[pos_]);
  ++pos_;
  return true;
}

bool Parser::expect_punct(Word op, NodeBuilder& into) {
  if (eat_punct(op, into)) return true;
  return fail(arena().join({"expected `", op.view(), "`"}));
}

bool Parser::expect_keyword(Word kw, NodeBuilder& into) {
  if (eat_keyword(kw, into)) return true;
  return fail(arena().join({"expected `", kw.view(), "`"}));
}

bool Parser::parse_lifetime(NodeBuilder& into) {
  if (!peek_lifetime()) return fail("expected lifetime");
  // The fragment's invisible group adds nothing to a lifetime; keep only its two tokens.
  bool fragment = (*ts_)[pos_].kind == TokenKind::Group;
  size_t at = fragment ? pos_ + 1 : pos_;
  NodeBuilder lt = node(NodeKind::Lifetime);
  lt.add(punct_token((*ts_)[at], true));
  lt.add((*ts_)[at + 1]);
  pos_ = fragment ? tree_end(*ts_, pos_) : pos_ + 2;
  into.add(lt);
  return true;
}

Parser Parser::enter_group(NodeBuilder* group_node) const {
  const Token& t = (*ts_)[pos_];
  *group_node = node(NodeKind::Group);
  group_node->open_group(t.delim, t.span);
  return Parser(*ts_, pos_ + 1, pos_ + 1 + t.group_len, *st_, t.span);
}

bool Parser::finish() {
  if (failed()) return false;
  if (!at_end()) return fail("unexpected token");
  return true;
}

Span Parser::current_span() const {
  const Token* t = peek();
  return t != nullptr ? t->span : end_span_;
}

bool Parser::fail(Str message) {
  if (at_end()) return fail_at(end_span_, arena().join({"unexpected end of input, ", message}));
  return fail_at(current_span(), message);
}

bool Parser::fail_at(Span span, Str message) {
  if (!st_->failed) {
    st_->failed = true;
    st_->error = Error::at(span, message);
  }
  return false;
}

bool Parser::too_deep() {
  fail("nesting too deep");
  return false;
}

bool parse_all(const TokenStream& ts, Production production, const SpanJoiner& joiner,
               TextArena& arena, Tree* tree, Error* error) {
  ParseState st;
  st.tree = tree;
  st.arena = &arena;
  // The tree holds the input's tokens (a few more or fewer), and up to about one and a half
  // nodes a token (attributes, paths and fields take a node or two more than their tokens):
  // room for both at once, so that they seldom grow. The arena keeps a list's old storage when it
  // grows, so a node list that doubled would hold three times its room.
  tree->tokens.reserve(tree->tokens.size() + ts.size() + 8);
  tree->nodes.reserve(tree->nodes.size() + ts.size() + ts.size() / 2 + 16);
  st.joiner = &joiner;
  Span end_span = ts.empty() ? Span::call_site() : ts.back().span;
  // A token sequence that ends in a group: point past-the-end errors at the last top-level tree.
  for (size_t i = 0; i < ts.size(); i = tree_end(ts, i))
    end_span = ts[i].span;
  Parser p(ts, 0, ts.size(), st, end_span);
  NodeBuilder holder = p.node(NodeKind::Group);
  bool ok = production(p, holder) && p.finish();
  if (!ok || holder.last_child() == nullptr) {
    if (!st.failed) p.fail("expected input");
    *error = std::move(st.error);
    return false;
  }
  return true;
}

}  // namespace tw
