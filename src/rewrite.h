// Writing a field's type in its target form (every lifetime `'tw`) and its source form (every
// lifetime `'tw_inner`, borrowing parameters replaced by their substitutes).
#pragma once

#include "param_env.h"
#include "syntax/cst.h"
#include "syntax/str.h"

namespace tw {

// A lifetime the derive writes, from its name without the apostrophe: the apostrophe and the
// name, both at the call site. A plain value, made when the engine is compiled.
struct MadeLifetime {
  Token tokens[2];

  constexpr explicit MadeLifetime(Text name) {
    tokens[0].punct = '\'';
    tokens[0].spacing = Spacing::Joint;
    tokens[1].kind = TokenKind::Ident;
    tokens[1].text = name;
  }
  operator TokenSlice() const { return TokenSlice(tokens, 2); }
};
// The impl's own lifetimes: `'tw` in the target type, `'tw_inner` in the source.
inline constexpr MadeLifetime kTargetLifetime{Text("tw")};
inline constexpr MadeLifetime kSourceLifetime{Text("tw_inner")};

// Appends the tokens of `type` with every lifetime replaced by `lifetime`, and with `env` also
// every bare identifier that names a borrowing parameter replaced by its substitute. The
// generator writes each field's type in both forms, straight from the input's tree.
void print_replaced(const Node& type, TokenSlice lifetime, const ParamEnv* env, TokenStream& out);

// Appends the tokens of `node` with every lifetime named `name` (without its apostrophe)
// written as `lifetime`. An empty name renames none.
void print_renamed(const Node& node, Str name, TokenSlice lifetime, TokenStream& out);

// Appends the tokens of a bound or a where-clause predicate as the source type's requirements
// name things: lifetimes as print_renamed writes them, and every type path that starts with a
// borrowing parameter (`T`, `T::Item`, the `T` of `<T as Tr>::Item`) starting with its
// substitute instead. The input's requirements of the source type hold of its substitutes.
void print_sourced(const Node& node, Str name, TokenSlice lifetime, const ParamEnv& env,
                   TokenStream& out);
// Whether print_sourced puts a substitute into `node`.
bool names_borrowing_parameter(const Node& node, const ParamEnv& env);

}  // namespace tw
