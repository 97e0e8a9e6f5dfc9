// The pieces of the C ABI that the tests reach directly: reading and writing the flat token buffer,
// and the joiner that forwards to the bridge's hook.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "c_abi.h"
#include "syntax/token.h"

namespace tw {

// Reads the bridge's buffer into `out`, checking every field first: kinds, flags, delimiters,
// punctuation characters, text ranges and their UTF-8, group lengths nesting inside the buffer
// and inside their enclosing group, span handles naming an input token or the call site.
// On a malformed buffer, answers false with the first fault in `why` and leaves `out` empty.
// Identifiers and literals get their own index as origin; their texts are slices of `text`.
bool decode_tokens(const tw_token* tokens, size_t count, const char* text, size_t text_len,
                   TokenStream* out, std::string* why);

// Writes `ts` in the buffer form (replacing the contents of both outputs). File spans have no
// meaning to the compiler and go out as the call site. Throws a std::exception when the stream
// does not fit the 32-bit fields.
// The text starts with `shared`; token texts lying inside it are referred to there, not copied.
// Any other text is written once: tokens with equal texts refer to the same place.
void encode_tokens(const TokenStream& ts, std::vector<tw_token>* tokens, std::string* text,
                   std::string_view shared = {});

// encode_tokens for an answer to an input whose text is `shared` (checked already), checking the
// stream as it is written, as check_answer checks the buffer; on a fault, answers false with the
// first one in `why`. The derive's answers take this path.
bool encode_answer(const TokenStream& ts, std::string_view shared, size_t input_count,
                   std::vector<tw_token>* tokens, std::string* text, std::string* why);

// Checks an encoded answer before it goes back: the same structure decode_tokens checks, except
// that span handles may also name spans the bridge joined (past the input), and an origin must be
// absent or name one of the `input_count` input tokens.
bool check_answer(const std::vector<tw_token>& tokens, const std::string& text, size_t input_count,
                  std::string* why);

// Span handles as the buffer writes them.
TW_HOT uint32_t span_handle(const Span& span) {
  if (span.kind != SpanKind::Host || span.a >= TW_SPAN_LOCATED) return TW_SPAN_CALL_SITE;
  return span.at_call_site ? (span.a | TW_SPAN_LOCATED) : span.a;
}
TW_HOT Span span_from_handle(uint32_t handle) {
  if (handle == TW_SPAN_CALL_SITE) return Span::call_site();
  if (handle & TW_SPAN_LOCATED) return Span::located_at(Span::host(handle & ~TW_SPAN_LOCATED));
  return Span::host(handle);
}

// Joins through the bridge's hook. Only spans the compiler handed out (or joined) have a handle
// the hook understands; anything else cannot be joined.
class HookJoiner : public SpanJoiner {
 public:
  HookJoiner(tw_join_fn hook, void* context) : hook_(hook), context_(context) {}
  bool join(Span a, Span b, Span* out) const override;

 private:
  tw_join_fn hook_;
  void* context_;
};

}  // namespace tw
