// The stream of derive inputs that engine-dump-inputs writes and engine-dump reads: each input
// already in the C interface's buffer form, so that the engines being compared are handed the
// same bytes and the reading side needs nothing of the engine but its C interface.
//
// One record per input, in host byte order: u64 index, u32 name length, the name, u64 token
// count, the tw_token array, u64 text length, the text.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "c_abi.h"

namespace tw::equiv {

struct InputRecord {
  uint64_t index = 0;  // position in the whole input set, whatever the shard
  std::string name;    // where the input comes from
  std::vector<tw_token> tokens;
  std::string text;
};

inline bool write_bytes(FILE* f, const void* p, size_t n) {
  return n == 0 || fwrite(p, 1, n, f) == n;
}

inline bool write_record(FILE* f, const InputRecord& r) {
  uint32_t name_len = uint32_t(r.name.size());
  uint64_t count = r.tokens.size();
  uint64_t text_len = r.text.size();
  return write_bytes(f, &r.index, sizeof r.index) && write_bytes(f, &name_len, sizeof name_len) &&
         write_bytes(f, r.name.data(), name_len) && write_bytes(f, &count, sizeof count) &&
         write_bytes(f, r.tokens.data(), count * sizeof(tw_token)) &&
         write_bytes(f, &text_len, sizeof text_len) && write_bytes(f, r.text.data(), text_len);
}

inline bool read_bytes(FILE* f, void* p, size_t n) {
  return n == 0 || fread(p, 1, n, f) == n;
}

// Reads the next record: 1 when read, 0 at the end of the stream, -1 on a truncated record.
inline int read_record(FILE* f, InputRecord* r) {
  size_t got = fread(&r->index, 1, sizeof r->index, f);
  if (got == 0 && feof(f)) return 0;
  if (got != sizeof r->index) return -1;
  uint32_t name_len = 0;
  uint64_t count = 0;
  uint64_t text_len = 0;
  if (!read_bytes(f, &name_len, sizeof name_len)) return -1;
  r->name.resize(name_len);
  if (!read_bytes(f, r->name.data(), name_len) || !read_bytes(f, &count, sizeof count)) return -1;
  r->tokens.resize(count);
  if (!read_bytes(f, r->tokens.data(), count * sizeof(tw_token))) return -1;
  if (!read_bytes(f, &text_len, sizeof text_len)) return -1;
  r->text.resize(text_len);
  return read_bytes(f, r->text.data(), text_len) ? 1 : -1;
}

}  // namespace tw::equiv
