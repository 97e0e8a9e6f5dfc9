// The fuzz targets as plain functions, so that libFuzzer drives them and the unit tests replay
// the inputs it once found (fuzz/regressions/<target>/) through exactly the same code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "syntax/token.h"

namespace tw::fuzz {

// Every target runs one input and answers what went wrong, or an empty string when everything
// held. Crashes, leaks and undefined behaviour are left to the sanitizers.
using TargetFn = std::string (*)(const uint8_t* data, size_t size);

// Arbitrary bytes to the lexer.
std::string run_lex(const uint8_t* data, size_t size);
// Text through the lexer to the derive (on the whole text, and on each item the expander finds),
// then to the flat form and back through the lexer.
std::string run_derive_text(const uint8_t* data, size_t size);
// Arbitrary bytes as the bridge's token buffer to tw_derive_c.
std::string run_c_abi(const uint8_t* data, size_t size);
// Bytes steering a generator of valid type definitions (see input_generator.h).
std::string run_generated(const uint8_t* data, size_t size);

struct Target {
  std::string_view name;  // also the folder name under fuzz/corpus-work and fuzz/regressions
  TargetFn run;
};

inline constexpr Target kTargets[] = {
    {"lex", run_lex},
    {"derive_text", run_derive_text},
    {"c_abi", run_c_abi},
    {"generated", run_generated},
};

// Checks shared with the bounds tests: the tokens are balanced, print flat, and lex back to the
// same tokens (groups without delimiters vanish in print, so they are looked through). Answers
// what failed, or an empty string.
std::string check_relexes(const TokenStream& ts);
// Whether two streams are the same, field by field, spans included.
bool same_tokens(const TokenStream& a, const TokenStream& b);

}  // namespace tw::fuzz
