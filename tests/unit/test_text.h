// Where the tests' made-up and lexed texts live: tokens refer to their texts, and a test's
// tokens are handed between helpers freely, so the texts simply stay for the whole run.
#pragma once

#include "support/token_text.h"
#include "syntax/token.h"

namespace tw::testing_support {

inline TextArena& test_text() {
  static TextArena arena;
  return arena;
}

}  // namespace tw::testing_support
