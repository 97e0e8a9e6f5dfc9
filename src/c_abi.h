/* The C interface between the proc-macro bridge (Rust) and the engine (C++).
 *
 * The bridge flattens the compiler's token trees into an array of tw_token in one pass, with all
 * texts in one byte buffer, and calls tw_derive_c once. The answer is an array of the same form,
 * owned by the engine until tw_output_free. */
#ifndef TARNWICK_C_ABI_H
#define TARNWICK_C_ABI_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { TW_IDENT = 0, TW_PUNCT = 1, TW_LITERAL = 2, TW_GROUP = 3 };
enum { TW_PAREN = 0, TW_BRACE = 1, TW_BRACKET = 2, TW_NONE = 3 };

/* tw_token.flags */
enum {
  TW_FLAG_RAW = 1,   /* IDENT: written r#name */
  TW_FLAG_JOINT = 2, /* PUNCT: joined to the next token */
  TW_FLAG_VALUE = 4  /* LITERAL: text is the value of a new string literal */
};

/* Span handles: an index into the bridge's span table (every input token's span at the index of
 * the token, joined spans after them); TW_SPAN_CALL_SITE; or an index with TW_SPAN_LOCATED set,
 * meaning "resolved at the call site, located at that span", or with TW_SPAN_RESOLVED set,
 * meaning "located at the call site, resolved as that span". Indices stay below
 * TW_SPAN_RESOLVED. */
#define TW_SPAN_CALL_SITE 0xffffffffu
#define TW_SPAN_LOCATED 0x80000000u
#define TW_SPAN_RESOLVED 0x40000000u
#define TW_NO_ORIGIN 0xffffffffu

typedef struct tw_token {
  uint8_t kind;        /* TW_IDENT .. TW_GROUP */
  uint8_t flags;       /* TW_FLAG_* */
  uint8_t delim;       /* GROUP: TW_PAREN .. TW_NONE */
  uint8_t punct;       /* PUNCT: the ASCII character */
  uint32_t span;       /* span handle */
  uint32_t text_start; /* IDENT: name without r#; LITERAL: source text or value */
  uint32_t text_len;
  uint32_t group_len; /* GROUP: number of entries that follow and belong to the group */
  uint32_t origin; /* IDENT/LITERAL copied from the input: that token's index, else TW_NO_ORIGIN */
} tw_token;

/* The bridge writes tw_token out again on its side (crates/tarnwick-derive/src/lib.rs) and
 * asserts the same layout there: 24 bytes without padding, the same under every ABI. */
#ifdef __cplusplus
#define TW_LAYOUT_ASSERT(cond) static_assert(cond, #cond)
#else
#define TW_LAYOUT_ASSERT(cond) _Static_assert(cond, #cond)
#endif
TW_LAYOUT_ASSERT(sizeof(tw_token) == 24);
TW_LAYOUT_ASSERT(offsetof(tw_token, kind) == 0 && offsetof(tw_token, flags) == 1);
TW_LAYOUT_ASSERT(offsetof(tw_token, delim) == 2 && offsetof(tw_token, punct) == 3);
TW_LAYOUT_ASSERT(offsetof(tw_token, span) == 4 && offsetof(tw_token, text_start) == 8);
TW_LAYOUT_ASSERT(offsetof(tw_token, text_len) == 12 && offsetof(tw_token, group_len) == 16);
TW_LAYOUT_ASSERT(offsetof(tw_token, origin) == 20);
#undef TW_LAYOUT_ASSERT

/* Joins two span handles; returns 1 and stores the new handle, or 0 when it cannot. */
typedef int (*tw_join_fn)(void* ctx, uint32_t a, uint32_t b, uint32_t* joined);

typedef struct tw_output tw_output;

/* Runs the derive over one input. Never throws; an internal failure or a malformed input buffer
 * is answered with a compile error. Returns NULL only when not even that could be allocated. */
tw_output* tw_derive_c(const tw_token* tokens, size_t count, const char* text, size_t text_len,
                       tw_join_fn join, void* join_ctx);
const tw_token* tw_output_tokens(const tw_output* out, size_t* count);
const char* tw_output_text(const tw_output* out, size_t* len);
void tw_output_free(tw_output* out);

#ifdef __cplusplus
}
#endif

#endif
