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

// Prints `node`: its own tokens copied, each child through `print_child` in its place. A Group's
// own token is its first.
using PrintChild = void (*)(const Node& child, const void* how, TokenStream& out);
void print_through(const Node& node, PrintChild print_child, const void* how, TokenStream& out) {
  const Token* toks = node.tree->tokens.data();
  uint32_t at = node.tok_begin;
  const bool group = node.kind == NodeKind::Group;
  const size_t group_at = out.size();
  if (group) out.push_back(toks[at++]);
  for (const Node* c = node.first_child(); c != node.children_end(); c += c->size) {
    for (; at < c->tok_begin; ++at)
      out.push_back(toks[at]);
    print_child(*c, how, out);
    at = c->tok_end;
  }
  for (; at < node.tok_end; ++at)
    out.push_back(toks[at]);
  if (group) close_group(out, group_at);
}

// The substitute of the borrowing parameter that a type path starts with, or null.
const Token* leading_substitute(const Node& type_path, const ParamEnv& env) {
  const Token* ident = first_segment_ident(type_path);
  if (ident == nullptr) return nullptr;
  const EnvEntry* e = env.find(*ident);
  return e != nullptr && e->has_substitute ? &e->substitute : nullptr;
}

class FindsBorrowingParameter : public Visitor {
 public:
  explicit FindsBorrowingParameter(const ParamEnv& env) : env_(env) {}
  void visit_type_path(const Node& type) override {
    found = found || leading_substitute(type, env_) != nullptr;
    if (!found) visit_children(*this, type);
  }
  bool found = false;

 private:
  const ParamEnv& env_;
};

struct Replacing {
  TokenSlice lifetime;
  const ParamEnv* env;
};

struct Renaming {
  Str name;
  TokenSlice lifetime;
};

void print_replaced_child(const Node& child, const void* how, TokenStream& out) {
  const Replacing& r = *static_cast<const Replacing*>(how);
  print_replaced(child, r.lifetime, r.env, out);
}

void print_renamed_child(const Node& child, const void* how, TokenStream& out) {
  const Renaming& r = *static_cast<const Renaming*>(how);
  print_renamed(child, r.name, r.lifetime, out);
}

struct Sourcing {
  Str name;
  TokenSlice lifetime;
  const ParamEnv& env;
};

void print_sourced_child(const Node& child, const void* how, TokenStream& out) {
  const Sourcing& s = *static_cast<const Sourcing*>(how);
  print_sourced(child, s.name, s.lifetime, s.env, out);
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
  const Replacing how{lifetime, env};
  print_through(type, print_replaced_child, &how, out);
}

void print_renamed(const Node& node, Str name, TokenSlice lifetime, TokenStream& out) {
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
  const Renaming how{name, lifetime};
  print_through(node, print_renamed_child, &how, out);
}

void print_sourced(const Node& node, Str name, TokenSlice lifetime, const ParamEnv& env,
                   TokenStream& out) {
  if (node.kind == NodeKind::Lifetime || !node_kind_entered(node.kind)) {
    print_renamed(node, name, lifetime, out);
    return;
  }
  const Sourcing how{name, lifetime, env};
  const size_t first = out.size();
  print_through(node, print_sourced_child, &how, out);
  // The path's first token is the identifier of its first segment, the rest is walked as usual.
  if (node.kind == NodeKind::TypePath) {
    if (const Token* substitute = leading_substitute(node, env)) out[first] = *substitute;
  }
}

bool names_borrowing_parameter(const Node& node, const ParamEnv& env) {
  FindsBorrowingParameter finds(env);
  visit(finds, node);
  return finds.found;
}

}  // namespace tw
