// Finding the derive's inputs in a source file and showing its answers.
#include "expand.h"

#include <string>

#include "derive.h"
#include "entry.h"
#include "syntax/lexer.h"
#include "syntax/parse.h"

namespace tw {

namespace {

bool is_attr_at(const TokenStream& ts, size_t i, size_t end) {
  return i + 1 < end && ts[i].is_punct('#') && ts[i + 1].is_group(Delim::Bracket);
}

// `#[derive(a, b::TarnWick, c)]`: a derive list naming TarnWick by the last segment of a path.
bool derives_tarnwick(const TokenStream& ts, size_t pound) {
  size_t g = pound + 1;
  size_t end = g + 1 + ts[g].group_len;
  size_t i = g + 1;
  if (i >= end || !ts[i].is_ident("derive")) return false;
  ++i;
  if (i >= end || !ts[i].is_group(Delim::Paren) || tree_end(ts, i) != end) return false;
  size_t list_end = tree_end(ts, i);
  const Token* last_ident = nullptr;
  for (size_t k = i + 1; k < list_end; k = tree_end(ts, k)) {
    if (ts[k].is_punct(',')) {
      if (last_ident != nullptr && last_ident->text == "TarnWick") return true;
      last_ident = nullptr;
    } else if (ts[k].kind == TokenKind::Ident) {
      last_ident = &ts[k];
    }
  }
  return last_ident != nullptr && last_ident->text == "TarnWick";
}

struct Walker {
  const TokenStream& ts;
  std::vector<DeriveInput>& out;

  // The items of ts[begin, end_all), and of the inline modules among them, in source order.
  // Modules nest without recursion: each open module keeps where its parent resumes.
  void items(size_t begin, size_t end_all) {
    struct Resume {
      size_t at;
      size_t end;
    };
    std::vector<Resume> outer;
    size_t i = begin;
    size_t end = end_all;
    for (;;) {
      if (i >= end) {
        if (outer.empty()) return;
        i = outer.back().at;
        end = outer.back().end;
        outer.pop_back();
        continue;
      }
      // Inner attributes of a file or module.
      if (ts[i].is_punct('#') && i + 2 < end && ts[i + 1].is_punct('!') &&
          ts[i + 2].is_group(Delim::Bracket)) {
        i = tree_end(ts, i + 2);
        continue;
      }
      size_t start = i;
      size_t derive_attr = SIZE_MAX;
      while (is_attr_at(ts, i, end)) {
        if (derive_attr == SIZE_MAX && derives_tarnwick(ts, i)) derive_attr = i;
        i = tree_end(ts, i + 1);
      }
      // The item's keyword, past visibility and qualifiers.
      size_t k = i;
      std::string keyword;
      while (k < end) {
        const Token& t = ts[k];
        if (t.kind == TokenKind::Ident && !t.raw &&
            (t.text == "struct" || t.text == "enum" || t.text == "union" || t.text == "mod" ||
             t.text == "fn" || t.text == "impl" || t.text == "trait" || t.text == "use" ||
             t.text == "const" || t.text == "static" || t.text == "type" || t.text == "extern" ||
             t.text == "macro_rules")) {
          keyword = std_view(t.text.view());
          // `union` is only a keyword before a name.
          if (keyword == "union" && !(k + 1 < end && ts[k + 1].kind == TokenKind::Ident)) {
            keyword.clear();
          } else {
            break;
          }
        }
        if (t.is_punct(';') || t.is_group(Delim::Brace)) break;
        k = tree_end(ts, k);
      }
      bool derive_input = keyword == "struct" || keyword == "enum" || keyword == "union";
      size_t item_end = derive_input ? derive_input_end(start, k, end) : find_end(k, end, keyword);
      size_t next = item_end > start ? item_end : tree_end(ts, start);
      if (keyword == "mod") {
        // Inline module: its items, then on after it.
        size_t last = last_tree(k, item_end);
        if (last < item_end && ts[last].is_group(Delim::Brace)) {
          outer.push_back(Resume{next, end});
          i = last + 1;
          end = last + 1 + ts[last].group_len;
          continue;
        }
      } else if (derive_attr != SIZE_MAX && derive_input) {
        add_input(start, item_end, derive_attr, k);
      }
      i = next;
    }
  }

  size_t last_tree(size_t from, size_t end) const {
    size_t last = end;
    for (size_t k = from; k < end; k = tree_end(ts, k))
      last = k;
    return last;
  }

  // One past the item's last tree: its first top-level `;`, or its brace body.
  size_t find_end(size_t k, size_t end, const std::string& keyword) const {
    bool semicolon_only =
        keyword == "use" || keyword == "const" || keyword == "static" || keyword == "type";
    for (; k < end; k = tree_end(ts, k)) {
      if (ts[k].is_punct(';')) return k + 1;
      if (!semicolon_only && ts[k].is_group(Delim::Brace)) {
        // `macro_rules! m { .. }` and items ending in a brace body; a `;` may follow a paren
        // or bracket macro body, not a brace.
        return tree_end(ts, k);
      }
    }
    return end;
  }

  // One past the struct, enum or union at `start` (attributes included), read by its syntax: a
  // brace group in its generics or where clause (`T = m!{ x }`, `Tr<{ 1 }>`) is not its body.
  // What does not parse ends as other items do, and the derive reports why.
  size_t derive_input_end(size_t start, size_t keyword_at, size_t end) const {
    // The tree is dropped with this arena; its first chunk is made only if the input parses
    // that far.
    TextArena arena;
    Tree tree(arena);
    ParseState st;
    st.tree = &tree;
    st.arena = &arena;
    SpanJoiner no_join;
    st.joiner = &no_join;
    Parser p(ts, start, end, st, ts[start].span);
    NodeBuilder holder = p.node(NodeKind::Group);
    if (parse_derive_input(p, holder)) return p.pos();
    return find_end(keyword_at, end, "struct");
  }

  void add_input(size_t start, size_t end, size_t derive_attr, size_t keyword_at) {
    DeriveInput in;
    size_t skip_end = tree_end(ts, derive_attr + 1);
    for (size_t i = start; i < end; i = tree_end(ts, i)) {
      if (i >= derive_attr && i < skip_end) continue;
      append_tree(in.tokens, ts, i);
    }
    if (keyword_at + 1 < end && ts[keyword_at + 1].kind == TokenKind::Ident) {
      in.item_name = std::string(ts[keyword_at + 1].text.view());
    }
    // The line a user looks for: the item's own, not that of a doc comment or attribute above.
    in.line = ts[keyword_at].span.a;
    out.push_back(std::move(in));
  }
};

void append_text(std::string& out, const Token& t) {
  switch (t.kind) {
    case TokenKind::Ident:
      if (t.raw) out += "r#";
      out += t.text.view();
      return;
    case TokenKind::Punct:
      out += t.punct;
      return;
    case TokenKind::Literal:
      out += literal_text(t);
      return;
    case TokenKind::Group:
      return;
  }
}

}  // namespace

std::vector<DeriveInput> derive_inputs(const TokenStream& ts) {
  std::vector<DeriveInput> inputs;
  Walker w{ts, inputs};
  w.items(0, ts.size());
  return inputs;
}

ExpandResult expand_source(std::string_view source) {
  ExpandResult r;
  TokenStream ts;
  LexError err;
  if (!lex(source, r.text, &ts, &err)) {
    r.error = std::to_string(err.line) + ":" + std::to_string(err.column) + ": " + err.message;
    return r;
  }
  SpanJoiner joiner;
  for (DeriveInput& in : derive_inputs(ts)) {
    Expansion e;
    e.item_name = std::move(in.item_name);
    e.line = in.line;
    e.output = tw_derive(in.tokens, joiner, r.text);
    r.expansions.push_back(std::move(e));
  }
  r.ok = true;
  return r;
}

bool output_errors(const TokenStream& output, std::vector<RenderedError>* errors) {
  errors->clear();
  size_t i = 0;
  while (i < output.size()) {
    // `:: core :: compile_error ! { "message" }`
    if (i + 8 > output.size() || !output[i].is_punct(':') || !output[i + 2].is_ident("core") ||
        !output[i + 5].is_ident("compile_error") || !output[i + 7].is_group(Delim::Brace) ||
        output[i + 7].group_len != 1 || output[i + 8].kind != TokenKind::Literal) {
      return false;
    }
    const Token& lit = output[i + 8];
    errors->push_back(RenderedError{
        lit.lit_value ? std::string(lit.text.view()) : literal_text(lit), output[i].span});
    i += 9;
  }
  return !errors->empty();
}

namespace {

bool punct_is(const Token* t, char c) {
  return t != nullptr && t->is_punct(c);
}

// Whether `next` follows `prev` without a space in readable output.
bool glued(const Token* prev, const Token& next) {
  if (prev == nullptr) return true;
  if (prev->kind == TokenKind::Punct) {
    if (prev->punct == '\'' || prev->punct == '&' || prev->punct == '*' || prev->punct == '.' ||
        prev->punct == '<' || prev->punct == '#' || prev->punct == '!') {
      return true;
    }
    if (prev->punct == ':' && (prev->spacing == Spacing::Joint || next.is_punct(':'))) return true;
    if (prev->spacing == Spacing::Joint && next.kind == TokenKind::Punct) return true;
  }
  if (next.kind == TokenKind::Punct) {
    switch (next.punct) {
      case ',':
      case ';':
      case '.':
      case '?':
        return true;
      case ':':
        // `A: B` glues the colon to its left; a path's `::` stands apart from a keyword.
        return next.spacing != Spacing::Joint || prev->kind == TokenKind::Ident;
      case '<':
      case '!':
        return prev->kind == TokenKind::Ident;
      case '>':
        return prev->kind != TokenKind::Punct || prev->punct == '>';
      default:
        return false;
    }
  }
  if (next.kind == TokenKind::Group &&
      (next.delim == Delim::Paren || next.delim == Delim::Bracket)) {
    return prev->kind == TokenKind::Ident || punct_is(prev, '>') || punct_is(prev, '!');
  }
  return false;
}

struct Formatter {
  std::string out;
  int indent = 0;
  bool line_start = true;

  void newline() {
    while (!out.empty() && out.back() == ' ')
      out.pop_back();
    if (!out.empty() && out.back() != '\n') out += '\n';
    line_start = true;
  }
  void put(std::string_view text, bool glue) {
    if (line_start) {
      out.append(static_cast<size_t>(indent) * 4, ' ');
      line_start = false;
    } else if (!glue) {
      out += ' ';
    }
    out += text;
  }
};

}  // namespace

std::string format_tokens(const TokenStream& ts) {
  Formatter f;
  const Token* prev = nullptr;
  std::vector<size_t> ends;
  std::vector<Delim> delims;
  bool pending_glue = false;
  for (size_t i = 0; i <= ts.size(); ++i) {
    while (!ends.empty() && i == ends.back()) {
      Delim d = delims.back();
      ends.pop_back();
      delims.pop_back();
      if (d == Delim::Brace) {
        --f.indent;
        f.newline();
        f.put("}", false);
        f.newline();
      } else if (d != Delim::None) {
        f.put(d == Delim::Paren ? ")" : "]", true);
      }
      prev = nullptr;
    }
    if (i == ts.size()) break;
    const Token& t = ts[i];
    if (t.kind == TokenKind::Group) {
      ends.push_back(i + 1 + t.group_len);
      delims.push_back(t.delim);
      if (t.delim == Delim::Brace) {
        f.put("{", prev != nullptr && punct_is(prev, '!'));
        ++f.indent;
        f.newline();
        prev = nullptr;
      } else if (t.delim != Delim::None) {
        f.put(t.delim == Delim::Paren ? "(" : "[", glued(prev, t));
        // The contents follow the opening delimiter directly.
        pending_glue = true;
        prev = nullptr;
      }
      continue;
    }
    std::string text;
    append_text(text, t);
    f.put(text, pending_glue || glued(prev, t));
    pending_glue = false;
    prev = &t;
    bool in_brace = !delims.empty() && delims.back() == Delim::Brace;
    if (t.is_punct(';') || (t.is_punct(',') && in_brace)) f.newline();
  }
  return f.out;
}

std::string to_flat_with_spans(const TokenStream& ts) {
  // Mark every token with its span, then reuse the flat printer's spacing.
  TokenStream marked = ts;
  TextArena marks;
  for (Token& t : marked) {
    if (t.kind == TokenKind::Group || t.span.kind != SpanKind::File) continue;
    std::string suffix(1, '@');
    if (t.span.at_call_site) suffix += '~';
    if (t.span.resolved_here) suffix += '^';
    suffix += std::to_string(t.span.a);
    suffix += ':';
    suffix += std::to_string(t.span.b);
    if (t.kind == TokenKind::Literal) {
      t.text = marks.concat(literal_text(t), suffix);
      t.lit_value = false;
    } else if (t.kind == TokenKind::Ident) {
      t.text = marks.concat(t.text.view(), suffix);
    } else {
      // Punctuation cannot carry text: put the position on a marker identifier after it.
      continue;
    }
  }
  std::string flat = to_flat(marked);
  std::string groups;
  for (const Token& t : ts) {
    if (t.span.kind == SpanKind::File &&
        (t.kind == TokenKind::Punct || t.kind == TokenKind::Group)) {
      if (!groups.empty()) groups += ' ';
      if (t.kind == TokenKind::Group) {
        groups += t.delim == Delim::Brace     ? "{"
                  : t.delim == Delim::Paren   ? "("
                  : t.delim == Delim::Bracket ? "["
                                              : "none";
      } else {
        groups += t.punct;
      }
      groups += '@';
      if (t.span.at_call_site) groups += '~';
      if (t.span.resolved_here) groups += '^';
      groups += std::to_string(t.span.a);
      groups += ':';
      groups += std::to_string(t.span.b);
    }
  }
  if (!groups.empty()) flat += "\n  punctuation and groups from the input: " + groups;
  return flat;
}

}  // namespace tw
