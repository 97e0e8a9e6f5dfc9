// Misuses of the token builder that must not compile, one per value of CASE; CASE 0 is the
// well-formed use, so that a failure of the others is the builder's own.
#include "syntax/quote.h"

namespace tw {

void misuse(TokenStream& out, const Token& x) {
#if CASE == 0
  quote<"f($a, [$b])">(out, {{"b", x}, {"a", x}});
  quote<"g()">(out);
#elif CASE == 1
  quote<"f($a)">(out, {{"b", x}});  // a name the template lacks
#elif CASE == 2
  quote<"f($a, $b)">(out, {{"a", x}});  // a hole without its argument
#elif CASE == 3
  quote<"f($a)">(out);  // no arguments at all
#elif CASE == 4
  quote<"f(x]">(out);  // brackets that do not balance
#elif CASE == 5
  quote<"f(\"x\")">(out);  // a string literal
#elif CASE == 6
  quote<"' x">(out);  // a tick without a lifetime
#endif
}

}  // namespace tw
