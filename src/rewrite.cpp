// Types written with their lifetimes and parameters replaced, as they are printed.
#include "rewrite.h"

#include "syntax/walk.h"

namespace tw {

namespace {

// The substitute standing for `type` when it is a bare borrowing parameter, or null.
const Token* substitute_for(const Node& type, const ParamEnv& env) {
  const Token* ident = bare_identifier(type);
  if (ident == nullptr) return nullptr;
  const EnvEntry* e = env.find(*ident);
  return e != nullptr && e->has_substitute ? &e->substitute : nullptr;
}

}  // namespace

void print_replaced(const Node& type, TokenSlice lifetime, const ParamEnv* env, TokenStream& out) {
  switch (type.kind) {
    case NodeKind::Lifetime:
      out.append(lifetime.begin(), lifetime.end());
      return;
    case NodeKind::TypePath:
      if (env != nullptr) {
        if (const Token* substitute = substitute_for(type, *env)) {
          out.push_back(*substitute);
          return;
        }
      }
      break;
    default:
      if (!node_kind_entered(type.kind)) {
        print(type, out);
        return;
      }
      break;
  }
  // The node's own tokens copied, its children printed in their places. A Group's own token is
  // its first.
  const Token* toks = type.tree->tokens.data();
  uint32_t at = type.tok_begin;
  const bool group = type.kind == NodeKind::Group;
  const size_t group_at = out.size();
  if (group) out.push_back(toks[at++]);
  for (const Node* c = type.first_child(); c != type.children_end(); c += c->size) {
    for (; at < c->tok_begin; ++at)
      out.push_back(toks[at]);
    print_replaced(*c, lifetime, env, out);
    at = c->tok_end;
  }
  for (; at < type.tok_end; ++at)
    out.push_back(toks[at]);
  if (group) close_group(out, group_at);
}

void print_renamed(const Node& node, std::string_view name, TokenSlice lifetime, TokenStream& out) {
  if (node.kind == NodeKind::Lifetime) {
    // The apostrophe and the name.
    const Token& ident = node.tree->tokens[node.tok_end - 1];
    if (ident.text == name) {
      out.append(lifetime.begin(), lifetime.end());
    } else {
      print(node, out);
    }
    return;
  }
  if (!node_kind_entered(node.kind)) {
    print(node, out);
    return;
  }
  const Token* toks = node.tree->tokens.data();
  uint32_t at = node.tok_begin;
  const bool group = node.kind == NodeKind::Group;
  const size_t group_at = out.size();
  if (group) out.push_back(toks[at++]);
  for (const Node* c = node.first_child(); c != node.children_end(); c += c->size) {
    for (; at < c->tok_begin; ++at)
      out.push_back(toks[at]);
    print_renamed(*c, name, lifetime, out);
    at = c->tok_end;
  }
  for (; at < node.tok_end; ++at)
    out.push_back(toks[at]);
  if (group) close_group(out, group_at);
}

TokenStream custom_lt(std::string_view text) {
  TokenStream lt;
  lt.push_back(make_punct('\'', Spacing::Joint));
  lt.push_back(make_ident(text.substr(text.empty() || text[0] != '\'' ? 0 : 1)));
  return lt;
}

}  // namespace tw
