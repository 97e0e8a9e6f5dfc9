// The pieces of the C ABI that the tests reach directly: reading and writing the flat token buffer,
// and the joiner that forwards to the bridge's hook. support/c_abi_buffers.h has them over vectors
// and strings.
#pragma once

#include <cstddef>
#include <cstdint>

#include "c_abi.h"
#include "syntax/str.h"
#include "syntax/token.h"

namespace tw {

// A fault found in a buffer: what (one of the engine's literals) and at which token, if any.
struct Fault {
  static constexpr size_t kNoToken = ~size_t(0);
  Str what;
  size_t token = kNoToken;
};

// Reads the bridge's buffer into `out`, checking every field first: kinds, flags, delimiters,
// punctuation characters, text ranges and their UTF-8, group lengths nesting inside the buffer
// and inside their enclosing group, span handles naming an input token or the call site.
// On a malformed buffer, answers false with the first fault in `why` and leaves `out` empty.
// Identifiers and literals get their own index as origin; their texts are slices of `text`.
bool decode_buffer(const tw_token* tokens, size_t count, const char* text, size_t text_len,
                   TokenStream* out, Fault* why);

// An empty answer, freed with tw_output_free. Throws std::bad_alloc.
tw_output* new_answer();

// Writes `ts` into `out` in the buffer form. File spans have no meaning to the compiler and go
// out as the call site. The text starts with `shared`; token texts lying inside it are referred
// to there, not copied, and any other text is written once: tokens with equal texts refer to the
// same place. With `why`, the stream is checked as it is written, as check_answer_buffer checks a
// buffer, for an answer to an input of `input_count` tokens whose text is `shared` (checked
// already); on a fault, answers false with the first one in `why`. The derive's answers take
// this path. Throws a std::exception when the stream does not fit the 32-bit fields.
bool encode_buffer(const TokenStream& ts, Str shared, size_t input_count, tw_output* out,
                   Fault* why);

// Checks an encoded answer before it goes back: the same structure decode_buffer checks, except
// that span handles may also name spans the bridge joined (past the input), and an origin must be
// absent or name one of the `input_count` input tokens.
bool check_answer_buffer(const tw_token* tokens, size_t count, const char* text, size_t text_len,
                         size_t input_count, Fault* why);

// Span handles as the buffer writes them.
TW_HOT uint32_t span_handle(const Span& span) {
  if (span.kind != SpanKind::Host || span.a >= TW_SPAN_RESOLVED) return TW_SPAN_CALL_SITE;
  if (span.at_call_site) return span.a | TW_SPAN_LOCATED;
  return span.resolved_here ? (span.a | TW_SPAN_RESOLVED) : span.a;
}
TW_HOT Span span_from_handle(uint32_t handle) {
  if (handle == TW_SPAN_CALL_SITE) return Span::call_site();
  Span host = Span::host(handle & ~(TW_SPAN_LOCATED | TW_SPAN_RESOLVED));
  if (handle & TW_SPAN_LOCATED) return Span::located_at(host);
  if (handle & TW_SPAN_RESOLVED) return Span::resolved_at(host);
  return host;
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
