// The C interface's buffers as vectors and strings.
#include "support/c_abi_buffers.h"

namespace tw {

namespace {

// Wraps the flat buffer functions so that callers get vectors, strings and readable faults. Both
// encoders take a new answer, fill it with encode_buffer and hand it to take_answer, which copies
// the arrays out and frees it. When encoding throws or finds a fault, the encoder frees the answer
// itself and the caller's vector and text stay as they were.
std::string describe(const Fault& f) {
  std::string out;
  if (f.token != Fault::kNoToken) out = "token " + std::to_string(f.token) + ": ";
  out += f.what;
  return out;
}

// The answer's arrays copied out, and the answer freed.
void take_answer(tw_output* out, std::vector<tw_token>* tokens, std::string* text) {
  size_t count = 0;
  size_t len = 0;
  const tw_token* t = tw_output_tokens(out, &count);
  const char* s = tw_output_text(out, &len);
  tokens->assign(t, t + count);
  // The arrays belong to the answer, so they are copied before the free below. A null text is
  // swapped for an empty one because assign needs a valid pointer even for length zero.
  text->assign(s == nullptr ? "" : s, len);
  tw_output_free(out);
}

}  // namespace

bool decode_tokens(const tw_token* tokens, size_t count, const char* text, size_t text_len,
                   TokenStream* out, std::string* why) {
  Fault fault;
  if (decode_buffer(tokens, count, text, text_len, out, &fault)) return true;
  *why = describe(fault);
  return false;
}

void encode_tokens(const TokenStream& ts, std::vector<tw_token>* tokens, std::string* text,
                   std::string_view shared) {
  tw_output* out = new_answer();
  try {
    // With no `why` nothing is checked, so the input count of 0 plays no part and the result needs
    // no test.
    encode_buffer(ts, shared, 0, out, nullptr);
  } catch (...) {
    tw_output_free(out);
    throw;
  }
  take_answer(out, tokens, text);
}

bool encode_answer(const TokenStream& ts, std::string_view shared, size_t input_count,
                   std::vector<tw_token>* tokens, std::string* text, std::string* why) {
  tw_output* out = new_answer();
  Fault fault;
  bool ok = false;
  try {
    ok = encode_buffer(ts, shared, input_count, out, &fault);
  } catch (...) {
    tw_output_free(out);
    throw;
  }
  if (!ok) {
    // The fault can still be described after this, as its text is an engine literal and not part
    // of the answer.
    tw_output_free(out);
    *why = describe(fault);
    return false;
  }
  take_answer(out, tokens, text);
  return true;
}

bool check_answer(const std::vector<tw_token>& tokens, const std::string& text, size_t input_count,
                  std::string* why) {
  Fault fault;
  if (check_answer_buffer(tokens.data(), tokens.size(), text.data(), text.size(), input_count,
                          &fault)) {
    return true;
  }
  *why = describe(fault);
  return false;
}

}  // namespace tw
