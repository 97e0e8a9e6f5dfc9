// Type rewriting over the rewriting walk.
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

class ReplaceLifetime : public Rewriter {
 public:
  explicit ReplaceLifetime(Node lifetime) : lifetime_(std::move(lifetime)) {}
  void rewrite_lifetime(Node& lifetime) override { lifetime = lifetime_; }

 private:
  Node lifetime_;
};

class ReplaceLifetimeAndTy : public Rewriter {
 public:
  ReplaceLifetimeAndTy(Node lifetime, const ParamEnv& env)
      : lifetime_(std::move(lifetime)), env_(env) {}
  void rewrite_lifetime(Node& lifetime) override { lifetime = lifetime_; }
  void rewrite_type_path(Node& type) override {
    if (const Token* substitute = substitute_for(type, env_)) {
      type = substitute_type(type.arena(), *substitute);
      return;
    }
    // Only a path that was not replaced is descended into: in `Vec<T>` the outer path stays and
    // the walk reaches `T` inside. The return above keeps a substitute from being looked up in its
    // turn.
    rewrite_children(*this, type);
  }

 private:
  // Made in the arena of the tree being rewritten.
  static Node substitute_type(TextArena& arena, const Token& substitute) {
    Node segment(arena, NodeKind::Segment);
    segment.add(substitute);
    Node path(arena, NodeKind::Path);
    path.add(std::move(segment));
    Node type(arena, NodeKind::TypePath);
    type.add(std::move(path));
    return type;
  }

  Node lifetime_;
  const ParamEnv& env_;
};

// Holds a view of the name and a reference to the replacement, not copies, so both must outlive
// the walk.
class RenameLifetime : public Rewriter {
 public:
  RenameLifetime(std::string_view name, const Node& lifetime) : name_(name), lifetime_(lifetime) {}
  void rewrite_lifetime(Node& lifetime) override {
    // The name is the last element, after the apostrophe, which is why `name` must come without
    // one. The node needs at least one element for back() to be valid.
    const Elem& ident = lifetime.elems.back();
    if (!ident.node && ident.tok.text == name_) lifetime = lifetime_;
  }

 private:
  std::string_view name_;
  const Node& lifetime_;
};

}  // namespace

// The walk of the rewriters above, printing as it goes: it stops where they replace a node and
// prints the replacement instead, and prints what they never enter as it stands.
void print_replaced(const Node& type, const Node& lifetime, const ParamEnv* env, TokenStream& out) {
  switch (type.kind) {
    case NodeKind::Lifetime:
      print(lifetime, out);
      return;
    case NodeKind::TypePath:
      if (env != nullptr) {
        if (const Token* substitute = substitute_for(type, *env)) {
          // This one token is all that the node made by substitute_type holds, so printing
          // directly and printing the rewritten copy agree.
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
  // Keeps what open_group returned, so that close_group can finish this same group once the
  // contents, nested groups included, are written.
  size_t group = 0;
  if (type.kind == NodeKind::Group) group = open_group(out, type.delim, type.span);
  for (const Elem& e : type.elems) {
    if (e.node) {
      print_replaced(*e.node, lifetime, env, out);
    } else {
      out.push_back(e.tok);
    }
  }
  if (type.kind == NodeKind::Group) close_group(out, group);
}

void rename_lifetime(Node& node, std::string_view name, const Node& lifetime) {
  RenameLifetime r(name, lifetime);
  rewrite(r, node);
}

Node custom_lt(std::string_view text) {
  Node lt;
  lt.kind = NodeKind::Lifetime;
  lt.add(make_punct('\'', Spacing::Joint));
  // Takes the text with or without its apostrophe: `'tw` is cut to `tw`, and `tw` stays as it is.
  lt.add(make_ident(text.substr(text.empty() || text[0] != '\'' ? 0 : 1)));
  return lt;
}

Node replace_lifetime(const Node& type, Node lifetime) {
  // The rewriter replaces nodes in place, so it runs on a copy and the caller's tree keeps its own
  // lifetimes.
  Node copy = type;
  ReplaceLifetime r(std::move(lifetime));
  rewrite(r, copy);
  return copy;
}

Node replace_lifetime_and_type(const Node& type, Node lifetime, const ParamEnv& env) {
  Node copy = type;
  ReplaceLifetimeAndTy r(std::move(lifetime), env);
  rewrite(r, copy);
  return copy;
}

}  // namespace tw
