// Attribute argument readers.
#include "syntax/attr.h"

#include "syntax/parse.h"
#include "syntax/walk.h"

namespace tw {

namespace {

// Indices of the top-level token trees of `ts`, looking through groups without delimiters.
FlatList<size_t> top_level(TokenSlice ts) {
  FlatList<size_t> out;
  // The ends of the groups being looked through, innermost last; none for most arguments.
  FlatList<size_t> ends;
  size_t i = 0;
  while (i < ts.size()) {
    while (!ends.empty() && i >= ends.back())
      ends.pop_back();
    const Token& t = ts[i];
    if (t.kind == TokenKind::Group && t.delim == Delim::None) {
      ends.push_back(i + 1 + t.group_len);
      ++i;
      continue;
    }
    out.push_back(i);
    i += tree_size(t);
  }
  return out;
}

// The compiler hands `_` over as an identifier token, but the language counts it as
// punctuation: it names no parameter and is no marker word.
bool is_ident_token(const Token& t) {
  return t.kind == TokenKind::Ident &&
         (t.raw || (!is_keyword(t.text) && !same_text(t.text, Word("_"))));
}

const Node* meta_of(const Node& attr) {
  const Node* group = attr.child(NodeKind::Group);
  if (group == nullptr) return nullptr;
  const Node* meta = group->child(NodeKind::AttrMeta);
  // `#[$m]`: the meta arrives inside a group without delimiters.
  while (meta != nullptr) {
    const Node* inner_group = meta->child(NodeKind::Group);
    if (inner_group == nullptr || inner_group->delim() != Delim::None ||
        meta->child(NodeKind::Path) != nullptr) {
      break;
    }
    meta = inner_group->child(NodeKind::AttrMeta);
  }
  return meta;
}

}  // namespace

bool attr_args(const Node& attr, TokenSlice* args) {
  // `#[name(..)]`, the form nearly every attribute takes, read off the attribute's run: `#`, the
  // brackets, the name, and the group that closes with them.
  TokenSlice run = attr.verbatim();
  if (run.size() >= 4 && run[1].is_group(Delim::Bracket) && run[2].kind == TokenKind::Ident &&
      run[3].kind == TokenKind::Group && run[3].delim != Delim::None &&
      run[3].group_len + 4 == run.size()) {
    *args = TokenSlice(run.data() + 4, run[3].group_len);
    return true;
  }
  const Node* meta = meta_of(attr);
  if (meta == nullptr) return false;
  const Node* group = meta->child(NodeKind::Group);
  if (group == nullptr || group->delim() == Delim::None) return false;
  const Node* v = group->child(NodeKind::Verbatim);
  if (v == nullptr) return false;
  *args = v->verbatim();
  return true;
}

bool read_ident(TokenSlice args, Token* ident) {
  // One token, the form a marker takes: a group without delimiters there holds nothing.
  if (args.size() == 1) {
    if (!is_ident_token(args[0])) return false;
    *ident = args[0];
    return true;
  }
  FlatList<size_t> trees = top_level(args);
  if (trees.size() != 1 || !is_ident_token(args[trees[0]])) return false;
  *ident = args[trees[0]];
  return true;
}

bool read_ident_list(TokenSlice contents, TokenStream* idents) {
  FlatList<size_t> trees = top_level(contents);
  TokenStream out;
  size_t k = 0;
  while (k < trees.size()) {
    const Token& t = contents[trees[k]];
    if (!is_ident_token(t)) return false;
    out.push_back(t);
    ++k;
    if (k == trees.size()) break;
    if (!contents[trees[k]].is_punct(',')) return false;
    ++k;
  }
  *idents = std::move(out);
  return true;
}

const Token* attr_path_ident(const Node& attr) {
  // `#`, `[`, then the path: most often one identifier, read off the attribute's run.
  TokenSlice run = attr.verbatim();
  if (run.size() > 2 && run[2].kind == TokenKind::Ident)
    return run.size() > 3 && run[3].is_punct(':') ? nullptr : &run[2];
  const Node* meta = meta_of(attr);
  const Node* path = meta != nullptr ? meta->child(NodeKind::Path) : nullptr;
  return path != nullptr ? path_ident(*path) : nullptr;
}

ArgsShape args_shape(const Node& attr, Token* first, TokenSlice* call_args) {
  TokenSlice args;
  if (!attr_args(attr, &args)) return ArgsShape::None;
  // The first three top-level trees and their count, found in place; a group without
  // delimiters (a macro fragment) sends the reading to top_level, which looks through it.
  size_t trees[3] = {};
  size_t n = 0;
  for (size_t i = 0; i < args.size(); i += tree_size(args[i])) {
    if (args[i].is_group(Delim::None)) {
      FlatList<size_t> all = top_level(args);
      n = all.size();
      for (size_t k = 0; k < n && k < 3; ++k)
        trees[k] = all[k];
      break;
    }
    if (n < 3) trees[n] = i;
    ++n;
  }
  if (n == 0) return ArgsShape::None;
  *first = args[trees[0]];
  if (first->kind != TokenKind::Ident) return ArgsShape::Other;
  if (n == 1) return ArgsShape::Word;
  const Token& second = args[trees[1]];
  if (n == 2 && second.kind == TokenKind::Group && second.delim != Delim::None) {
    *call_args = TokenSlice(args.data() + trees[1] + 1, second.group_len);
    return ArgsShape::Call;
  }
  return ArgsShape::Other;
}

Span attr_span(const Node& attr, const SpanJoiner& joiner) {
  return node_span(attr, joiner);
}

}  // namespace tw
