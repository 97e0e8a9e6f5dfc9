// Type inspection over the visiting walk.
#include "visitor.h"

#include "syntax/walk.h"

namespace tw {

namespace {

class TypeVisitor : public Visitor {
 public:
  explicit TypeVisitor(const ParamEnv& env) : env_(env) {}

  void visit_lifetime(const Node& lifetime) override {
    // A Lifetime node is the apostrophe and the name.
    Elem name = lifetime.elems().back();
    if (name.node || !same_text(name.tok.text, Word("static")) || name.tok.raw)
      flags.lifetime = true;
  }

  void visit_type_path(const Node& type) override {
    if (const Token* ident = bare_identifier(type)) {
      if (const EnvEntry* e = env_.find(*ident)) {
        flags.type_param = true;
        if (e->has_substitute) flags.lifetime = true;
      }
    }
    visit_children(*this, type);
  }

  TypeFlags flags;

 private:
  const ParamEnv& env_;
};

}  // namespace

TypeFlags check_type_for_parameters(const Node& type, const ParamEnv& env) {
  TypeVisitor v(env);
  visit(v, type);
  return v.flags;
}

}  // namespace tw
