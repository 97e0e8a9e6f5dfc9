// Types written with their lifetimes and parameters replaced, as they are printed.
#include "rewrite.h"

#include "syntax/walk.h"

namespace tw {

namespace {

// The substitute standing for `type` when it is a bare borrowing parameter, or null.
const Token* substitute_for(const Node& type, const ParamEnv& env) {
  // A type that is not a bare identifier gives null, as does a name the environment lacks or holds
  // without a substitute; callers then treat the type as an ordinary one. The result points into
  // the environment, which must outlive its use.
  const Token* ident = bare_identifier(type);
  if (ident == nullptr) return nullptr;
  const EnvEntry* e = env.find(*ident);
  return e != nullptr && e->has_substitute ? &e->substitute : nullptr;
}

// Writes `node` itself when it is one the printing replaces (or prints whole), and says so.
using WriteNode = bool (*)(const Node& node, const void* how, TokenStream& out);

// Prints the tokens toks[at, tok_end), which the subtrees [c, end) lie among, each subtree that
// `write` takes written by it. The subtrees are read in preorder rather than by recursion, which
// a chain as long as the input (`a + b + c ...`, whose tree is as deep) would take as deep: only
// a group recurses, since its length is set once its contents are out, and groups nest only as
// far as the parser recursed to read them.
void print_run(const Token* toks, uint32_t at, uint32_t tok_end, const Node* c, const Node* end,
               WriteNode write, const void* how, TokenStream& out) {
  while (c != end) {
    for (; at < c->tok_begin; ++at)
      out.push_back(toks[at]);
    if (write(*c, how, out)) {
      at = c->tok_end;
      c += c->size;
    } else if (c->kind == NodeKind::Group) {
      const size_t group_at = out.size();
      out.push_back(toks[at]);
      print_run(toks, at + 1, c->tok_end, c + 1, c + c->size, write, how, out);
      close_group(out, group_at);
      at = c->tok_end;
      c += c->size;
    } else {
      // Its tokens go out as its children are reached.
      ++c;
    }
  }
  for (; at < tok_end; ++at)
    out.push_back(toks[at]);
}

void print_through(const Node& node, WriteNode write, const void* how, TokenStream& out) {
  print_run(node.tree->tokens.data(), node.tok_begin, node.tok_end, &node, &node + node.size, write,
            how, out);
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

bool write_replaced(const Node& node, const void* how, TokenStream& out) {
  const Replacing& r = *static_cast<const Replacing*>(how);
  switch (node.kind) {
    case NodeKind::Lifetime:
      out.append(r.lifetime.begin(), r.lifetime.end());
      return true;
    case NodeKind::TypePath:
      if (r.env != nullptr) {
        if (const Token* substitute = substitute_for(node, *r.env)) {
          out.push_back(*substitute);
          return true;
        }
      }
      return false;
    default:
      if (node_kind_entered(node.kind)) return false;
      print(node, out);
      return true;
  }
}

bool write_renamed(const Node& node, const void* how, TokenStream& out) {
  const Renaming& r = *static_cast<const Renaming*>(how);
  if (node.kind == NodeKind::Lifetime) {
    // The apostrophe and the name.
    const Token& ident = node.tree->tokens[node.tok_end - 1];
    if (ident.text == r.name) {
      out.append(r.lifetime.begin(), r.lifetime.end());
    } else {
      print(node, out);
    }
    return true;
  }
  if (node_kind_entered(node.kind)) return false;
  print(node, out);
  return true;
}

struct Sourcing {
  Renaming renaming;
  const ParamEnv& env;
};

// A type path that starts with a borrowing parameter is written with its substitute as its first
// token (the identifier of its first segment), the rest walked as usual.
bool write_sourced(const Node& node, const void* how, TokenStream& out) {
  const Sourcing& s = *static_cast<const Sourcing*>(how);
  if (node.kind != NodeKind::TypePath) return write_renamed(node, &s.renaming, out);
  const Token* substitute = leading_substitute(node, s.env);
  if (substitute == nullptr) return false;
  const size_t first = out.size();
  print_run(node.tree->tokens.data(), node.tok_begin, node.tok_end, &node + 1, &node + node.size,
            write_sourced, how, out);
  out[first] = *substitute;
  return true;
}

}  // namespace

void print_replaced(const Node& type, TokenSlice lifetime, const ParamEnv* env, TokenStream& out) {
  const Replacing how{lifetime, env};
  print_through(type, write_replaced, &how, out);
}

void print_renamed(const Node& node, Str name, TokenSlice lifetime, TokenStream& out) {
  const Renaming how{name, lifetime};
  print_through(node, write_renamed, &how, out);
}

void print_sourced(const Node& node, Str name, TokenSlice lifetime, const ParamEnv& env,
                   TokenStream& out) {
  const Sourcing how{{name, lifetime}, env};
  print_through(node, write_sourced, &how, out);
}

bool names_borrowing_parameter(const Node& node, const ParamEnv& env) {
  FindsBorrowingParameter finds(env);
  visit(finds, node);
  return finds.found;
}

}  // namespace tw
