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

// A node's elements printed in order, each child through `print_child`: the run between two
// children is copied whole. A Group's own token is its first.
template <typename PrintChild>
void print_elements(const Node& node, TokenStream& out, PrintChild print_child) {
  const Token* toks = node.tree->tokens.data();
  size_t group = 0;
  uint32_t at = node.tok_begin;
  if (node.kind == NodeKind::Group) {
    group = out.size();
    out.push_back(toks[at++]);
  }
  for (const Node* c = node.first_child(); c != node.children_end(); c += c->size) {
    out.append(toks + at, toks + c->tok_begin);
    print_child(*c);
    at = c->tok_end;
  }
  out.append(toks + at, toks + node.tok_end);
  if (node.kind == NodeKind::Group) close_group(out, group);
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
  print_elements(type, out,
                 [&](const Node& child) { print_replaced(child, lifetime, env, out); });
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
  print_elements(node, out, [&](const Node& child) { print_renamed(child, name, lifetime, out); });
}

TokenStream custom_lt(std::string_view text) {
  TokenStream lt;
  lt.push_back(make_punct('\'', Spacing::Joint));
  lt.push_back(make_ident(text.substr(text.empty() || text[0] != '\'' ? 0 : 1)));
  return lt;
}

}  // namespace tw
