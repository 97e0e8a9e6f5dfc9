// The C interface's buffers as vectors and strings, for the tests, the benchmarks and the tools:
// the derive itself writes its answer by hand (c_abi_internal.h), without these headers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "c_abi_internal.h"
#include "support/str_std.h"

namespace tw {

// decode_buffer, with the fault written out as "token N: what".
bool decode_tokens(const tw_token* tokens, size_t count, const char* text, size_t text_len,
                   TokenStream* out, std::string* why);

// encode_buffer unchecked, into a vector and a string (replacing their contents).
void encode_tokens(const TokenStream& ts, std::vector<tw_token>* tokens, std::string* text,
                   std::string_view shared = {});

// encode_buffer checked, as the derive's answers are written.
bool encode_answer(const TokenStream& ts, std::string_view shared, size_t input_count,
                   std::vector<tw_token>* tokens, std::string* text, std::string* why);

// check_answer_buffer over a vector and a string.
bool check_answer(const std::vector<tw_token>& tokens, const std::string& text, size_t input_count,
                  std::string* why);

}  // namespace tw
