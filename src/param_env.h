// The parameter environment: for each type parameter of the input, the substitute name that
// stands for it in the source type, present exactly for the borrowing parameters.
#pragma once

#include <vector>

#include "syntax/token.h"

namespace tw {

struct EnvEntry {
  Token name;
  bool has_substitute = false;
  Token substitute;
};

// Looked up by name only, so the order of entries never shows in any output.
struct ParamEnv {
  std::vector<EnvEntry> entries;

  // The entry for an identifier (names compare by their text, raw or not), or null.
  const EnvEntry* find(const Token& ident) const {
    for (const EnvEntry& e : entries) {
      if (e.name.text == ident.text && e.name.raw == ident.raw) return &e;
    }
    return nullptr;
  }
};

}  // namespace tw
