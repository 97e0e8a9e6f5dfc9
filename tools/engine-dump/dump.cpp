// engine-dump [--dump INDEX|all [--input]] [--drop-warnings] [--copies-unspanned] < INPUTS:
// runs the derive through its C interface on every input that engine-dump-inputs wrote and
// prints, per input, one line `INDEX HASH TOKENS NAME`: a hash of the full dump of its answers
// and their token count. `--dump` prints the full dump instead, of one input or of all;
// `--input` adds the input's own tokens to it.
//
// Two options compare an engine that warns and spans a copied field's bindings at its type with
// one that did neither: `--drop-warnings` leaves out what follows an impl when it is the item of
// warnings (`const _ : ...`; their count goes to stderr), and `--copies-unspanned` writes the
// span of a copied field's two bindings (`* __binding_N` in an arm and `ref __binding_N` in its
// pattern) as `b`, and of no other token.
//
// Each input is derived twice: with every join of spans declined, as on a stable compiler, and
// with every join made, as a compiler that can join would. A joined span is written as the pair
// it joins, so that the dump does not depend on the order in which the engine asks.
//
// Only the C interface is used, so this file builds against any version of the engine.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "c_abi.h"
#include "input_file.h"

namespace {

using tw::equiv::InputRecord;

// The spans a joining compiler made during one call: handle count + k joins pairs[k].
struct JoinTable {
  uint32_t input_count = 0;
  std::vector<uint32_t> pairs;  // a, b for each joined span
};

// Built against engines from before resolved span handles too.
#ifdef TW_SPAN_RESOLVED
constexpr uint32_t kResolved = TW_SPAN_RESOLVED;
#else
constexpr uint32_t kResolved = 0;
#endif
constexpr uint32_t kIndexLimit = kResolved != 0 ? kResolved : TW_SPAN_LOCATED;

struct Options {
  bool drop_warnings = false;
  bool copies_unspanned = false;
};

int decline_join(void*, uint32_t, uint32_t, uint32_t*) {
  return 0;
}

int make_join(void* ctx, uint32_t a, uint32_t b, uint32_t* joined) {
  JoinTable& table = *static_cast<JoinTable*>(ctx);
  for (size_t k = 0; k < table.pairs.size(); k += 2) {
    if (table.pairs[k] == a && table.pairs[k + 1] == b) {
      *joined = table.input_count + uint32_t(k / 2);
      return 1;
    }
  }
  uint64_t handle = uint64_t(table.input_count) + table.pairs.size() / 2;
  if (handle >= kIndexLimit) return 0;
  table.pairs.push_back(a);
  table.pairs.push_back(b);
  *joined = uint32_t(handle);
  return 1;
}

void put_u64(std::string& out, uint64_t v) {
  char buf[24];
  int n = snprintf(buf, sizeof buf, "%llu", static_cast<unsigned long long>(v));
  out.append(buf, size_t(n));
}

void put_byte_escape(std::string& out, uint8_t c) {
  static const char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

// A span handle: `c` the call site, `N` an input token's span, `~` resolved at the call site,
// `^` located there, `j(A,B)` a span joined from A and B, `?N` a handle that names nothing.
void put_span(std::string& out, uint32_t handle, const JoinTable* joins, int depth = 0) {
  if (handle == TW_SPAN_CALL_SITE) {
    out += 'c';
    return;
  }
  if (handle & TW_SPAN_LOCATED) {
    out += '~';
    handle &= ~uint32_t(TW_SPAN_LOCATED);
  }
  if (handle & kResolved) {
    out += '^';
    handle &= ~kResolved;
  }
  uint32_t input_count = joins != nullptr ? joins->input_count : 0;
  if (joins != nullptr && handle < input_count) {
    put_u64(out, handle);
    return;
  }
  uint64_t k = uint64_t(handle) - input_count;
  if (joins == nullptr || 2 * k >= joins->pairs.size() || depth > 64) {
    out += '?';
    put_u64(out, handle);
    return;
  }
  out += "j(";
  put_span(out, joins->pairs[2 * k], joins, depth + 1);
  out += ',';
  put_span(out, joins->pairs[2 * k + 1], joins, depth + 1);
  out += ')';
}

// One line per token, every field but the text's offset in its buffer:
// index kind flags delim punct span group_len origin "text".
bool text_is(const tw_token& t, const char* text, size_t text_len, const char* word, bool prefix) {
  size_t n = strlen(word);
  if (t.kind != TW_IDENT || uint64_t(t.text_start) + t.text_len > text_len) return false;
  if (prefix ? t.text_len < n : t.text_len != n) return false;
  return memcmp(text + t.text_start, word, n) == 0;
}

bool same_text(const tw_token& a, const tw_token& b, const char* text) {
  return a.text_len == b.text_len &&
         memcmp(text + a.text_start, text + b.text_start, a.text_len) == 0;
}

// The copied fields' bindings of an answer: in each arm `PATTERN => { CONSTRUCTOR }`, those that
// follow a `*` in the constructor and the pattern's of the same names.
std::vector<bool> copied_bindings(const tw_token* tokens, size_t count, const char* text,
                                  size_t text_len) {
  std::vector<bool> copied(count, false);
  std::vector<size_t> pattern;  // the bindings since the last arm
  for (size_t i = 0; i < count; ++i) {
    if (text_is(tokens[i], text, text_len, "__binding_", true)) {
      pattern.push_back(i);
      continue;
    }
    bool arrow = tokens[i].kind == TW_PUNCT && tokens[i].punct == '=' && i + 2 < count &&
                 tokens[i + 1].kind == TW_PUNCT && tokens[i + 1].punct == '>' &&
                 tokens[i + 2].kind == TW_GROUP && tokens[i + 2].delim == TW_BRACE;
    if (!arrow) continue;
    size_t end = i + 3 + tokens[i + 2].group_len;
    for (size_t k = i + 3; k < end && k < count; ++k) {
      if (!text_is(tokens[k], text, text_len, "__binding_", true) ||
          tokens[k - 1].kind != TW_PUNCT || tokens[k - 1].punct != '*') {
        continue;
      }
      copied[k] = true;
      for (size_t p : pattern)
        copied[p] = copied[p] || same_text(tokens[p], tokens[k], text);
    }
    pattern.clear();
    i = end - 1;
  }
  return copied;
}

// Where the item of warnings after an impl starts (`const _` at the top level, which no impl's
// own tokens hold), or `count`.
size_t warnings_start(const tw_token* tokens, size_t count, const char* text, size_t text_len) {
  for (size_t i = 0; i + 1 < count;
       i += tokens[i].kind == TW_GROUP ? 1 + size_t(tokens[i].group_len) : 1) {
    if (text_is(tokens[i], text, text_len, "const", false) &&
        text_is(tokens[i + 1], text, text_len, "_", false)) {
      return i;
    }
  }
  return count;
}

void dump_tokens(std::string& out, const tw_token* tokens, size_t count, const char* text,
                 size_t text_len, const JoinTable& joins, const Options& options = Options()) {
  static const char kKinds[] = "IPLG";
  std::vector<bool> unspanned;
  if (options.copies_unspanned) unspanned = copied_bindings(tokens, count, text, text_len);
  for (size_t i = 0; i < count; ++i) {
    const tw_token& t = tokens[i];
    put_u64(out, i);
    out += ' ';
    if (t.kind < 4) {
      out += kKinds[t.kind];
    } else {
      put_u64(out, t.kind);
    }
    out += ' ';
    put_u64(out, t.flags);
    out += ' ';
    put_u64(out, t.delim);
    out += ' ';
    if (t.punct > 0x20 && t.punct < 0x7f) {
      out += '\'';
      out += char(t.punct);
      out += '\'';
    } else {
      put_byte_escape(out, t.punct);
    }
    out += ' ';
    if (!unspanned.empty() && unspanned[i]) {
      out += 'b';
    } else {
      put_span(out, t.span, &joins);
    }
    out += ' ';
    put_u64(out, t.group_len);
    out += ' ';
    if (t.origin == TW_NO_ORIGIN) {
      out += '-';
    } else {
      put_u64(out, t.origin);
    }
    out += ' ';
    if (uint64_t(t.text_start) + t.text_len > text_len) {
      out += "<text out of range>\n";
      continue;
    }
    out += '"';
    for (uint32_t k = 0; k < t.text_len; ++k) {
      uint8_t c = uint8_t(text[t.text_start + k]);
      if (c == '"' || c == '\\') {
        out += '\\';
        out += char(c);
      } else if (c < 0x20 || c == 0x7f) {
        put_byte_escape(out, c);
      } else {
        out += char(c);
      }
    }
    out += "\"\n";
  }
}

// The engine's answer to `r` under a heading; answers its number of tokens. `warned` is set when
// warnings were left out.
size_t derive_and_dump(std::string& out, const InputRecord& r, bool join, const Options& options,
                       bool* warned) {
  JoinTable joins;
  joins.input_count = uint32_t(r.tokens.size());
  tw_output* answer = tw_derive_c(r.tokens.data(), r.tokens.size(), r.text.data(), r.text.size(),
                                  join ? make_join : decline_join, join ? &joins : nullptr);
  out += join ? "-- joins made" : "-- joins declined";
  if (answer == nullptr) {
    out += ": no answer (NULL)\n";
    return 0;
  }
  size_t count = 0;
  size_t text_len = 0;
  const tw_token* tokens = tw_output_tokens(answer, &count);
  const char* text = tw_output_text(answer, &text_len);
  if (options.drop_warnings) {
    size_t end = warnings_start(tokens, count, text, text_len);
    *warned = *warned || end != count;
    count = end;
  }
  out += ": ";
  put_u64(out, count);
  out += " tokens\n";
  dump_tokens(out, tokens, count, text, text_len, joins, options);
  tw_output_free(answer);
  return count;
}

struct Dump {
  std::string text;
  uint64_t tokens = 0;  // in both answers
  bool warned = false;
};

// The full dump of one input: a heading, the input itself when asked, then its answer with joins
// declined and with joins made.
Dump dump_input(const InputRecord& r, bool with_input, const Options& options) {
  Dump d;
  std::string& out = d.text;
  out = "== ";
  put_u64(out, r.index);
  out += ' ';
  out += r.name;
  out += ": ";
  put_u64(out, r.tokens.size());
  out += " input tokens\n";
  if (with_input) {
    out += "-- input\n";
    JoinTable none;
    none.input_count = uint32_t(r.tokens.size());
    dump_tokens(out, r.tokens.data(), r.tokens.size(), r.text.data(), r.text.size(), none);
  }
  d.tokens = derive_and_dump(out, r, false, options, &d.warned);
  d.tokens += derive_and_dump(out, r, true, options, &d.warned);
  return d;
}

uint64_t fnv1a(const std::string& s) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (char c : s) {
    h ^= uint8_t(c);
    h *= 0x100000001b3ull;
  }
  return h;
}

int usage() {
  fputs(
      "usage: engine-dump [--dump INDEX|all [--input]] [--drop-warnings] "
      "[--copies-unspanned] < INPUTS\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool dump_all = false;
  bool dump_one = false;
  uint64_t wanted = 0;
  bool with_input = false;
  Options options;
  for (int k = 1; k < argc; ++k) {
    if (strcmp(argv[k], "--drop-warnings") == 0) {
      options.drop_warnings = true;
    } else if (strcmp(argv[k], "--copies-unspanned") == 0) {
      options.copies_unspanned = true;
    } else if (strcmp(argv[k], "--input") == 0 && (dump_all || dump_one)) {
      with_input = true;
    } else if (strcmp(argv[k], "--dump") == 0 && k + 1 < argc && !dump_all && !dump_one) {
      const char* which = argv[++k];
      if (strcmp(which, "all") == 0) {
        dump_all = true;
      } else {
        char* end = nullptr;
        wanted = strtoull(which, &end, 10);
        if (end == which || *end != '\0') return usage();
        dump_one = true;
      }
    } else {
      return usage();
    }
  }
  // One line at a time, so that what an engine answered before it crashed is kept.
  if (!dump_all && !dump_one) setvbuf(stdout, nullptr, _IOLBF, 0);
  InputRecord r;
  int got;
  bool found = false;
  uint64_t warned = 0;
  while ((got = tw::equiv::read_record(stdin, &r)) == 1) {
    if (dump_one && r.index != wanted) continue;
    Dump dump = dump_input(r, with_input, options);
    warned += dump.warned ? 1 : 0;
    if (dump_all || dump_one) {
      fwrite(dump.text.data(), 1, dump.text.size(), stdout);
      found = true;
      if (dump_one) break;
      continue;
    }
    printf("%llu %016llx %llu %s\n", static_cast<unsigned long long>(r.index),
           static_cast<unsigned long long>(fnv1a(dump.text)),
           static_cast<unsigned long long>(dump.tokens), r.name.c_str());
  }
  if (options.drop_warnings) {
    fprintf(stderr, "engine-dump: warnings left out of %llu inputs' answers\n",
            static_cast<unsigned long long>(warned));
  }
  if (got < 0) {
    fputs("engine-dump: the input stream ends inside a record\n", stderr);
    return 1;
  }
  if (dump_one && !found) {
    fprintf(stderr, "engine-dump: no input numbered %llu\n",
            static_cast<unsigned long long>(wanted));
    return 1;
  }
  return fflush(stdout) == 0 ? 0 : 1;
}
