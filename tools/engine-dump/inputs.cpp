// engine-dump-inputs [--shard K/N] SOURCE...: writes derive inputs to standard output in the
// record form of input_file.h, numbered in the order the sources are given.
//
//   --generated COUNT   COUNT random valid definitions from the fuzz generator, seeded by
//   --seed SEED         the seed (default 1) and each definition's number
//   --derives FILE      each item of FILE that derives TarnWick, as the expander finds it (the
//                       attribute naming TarnWick removed)
//   --corpus FILE       each struct, enum and union of FILE as it stands, at any depth; then the
//                       file with TarnWick added to each of its derive lists, as --derives
//   --shapes            the engine benchmark's shapes at each size of its sweeps
//   --shard K/N         only the inputs whose number is K modulo N
//
// Every input is encoded as the bridge encodes the compiler's tokens: each token's span handle
// is its own index, and identifiers and literals name themselves as origin.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "expand.h"
#include "input_file.h"
#include "input_generator.h"
#include "roundtrip.h"
#include "shapes.h"
#include "support/c_abi_buffers.h"
#include "syntax/lexer.h"

namespace {

using tw::equiv::InputRecord;

struct Options {
  uint64_t shard = 0;
  uint64_t shards = 1;
};

class Writer {
 public:
  explicit Writer(const Options& options) : options_(options) {}

  // Whether the next input falls to this shard; every input is numbered whether it does or not.
  bool take() { return next_ % options_.shards == options_.shard; }

  void add(std::string name, const tw::TokenStream& ts) {
    uint64_t index = next_++;
    if (index % options_.shards != options_.shard) return;
    InputRecord r;
    r.index = index;
    r.name = std::move(name);
    tw::encode_tokens(ts, &r.tokens, &r.text);
    for (size_t i = 0; i < r.tokens.size(); ++i) {
      tw_token& t = r.tokens[i];
      t.span = uint32_t(i);
      t.origin = t.kind == TW_IDENT || t.kind == TW_LITERAL ? uint32_t(i) : TW_NO_ORIGIN;
    }
    if (!tw::equiv::write_record(stdout, r)) {
      std::fprintf(stderr, "engine-dump-inputs: cannot write: %s\n", std::strerror(errno));
      std::exit(1);
    }
  }

  void skip() { ++next_; }

 private:
  Options options_;
  uint64_t next_ = 0;
};

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "engine-dump-inputs: %s\n", message.c_str());
  std::exit(1);
}

std::string read_file(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) fail("cannot read " + path + ": " + std::strerror(errno));
  std::string out;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
    out.append(buf, n);
  bool ok = std::ferror(f) == 0;
  std::fclose(f);
  if (!ok) fail("cannot read " + path);
  return out;
}

tw::TokenStream lex_or_fail(std::string_view source, tw::TextArena& text,
                            const std::string& where) {
  tw::TokenStream ts;
  tw::LexError err;
  if (!tw::lex(source, text, &ts, &err)) {
    fail(where + ":" + std::to_string(err.line) + ":" + std::to_string(err.column) + ": " +
         err.message);
  }
  return ts;
}

// The bytes that steer definition `i` of a seed: a splitmix64 stream, of a length that varies
// from nothing (the simplest definition) to more than the generator reads.
std::vector<uint8_t> generator_bytes(uint64_t seed, uint64_t i) {
  uint64_t state = seed * 0x9e3779b97f4a7c15ull ^ (i + 1) * 0xbf58476d1ce4e5b9ull;
  auto next = [&state] {
    uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  };
  std::vector<uint8_t> bytes(next() % 4096);
  for (uint8_t& b : bytes)
    b = uint8_t(next());
  return bytes;
}

void add_generated(Writer& w, uint64_t count, uint64_t seed) {
  for (uint64_t i = 0; i < count; ++i) {
    if (!w.take()) {
      w.skip();
      continue;
    }
    std::vector<uint8_t> bytes = generator_bytes(seed, i);
    tw::fuzz::ByteSource src(bytes.data(), bytes.size());
    tw::TextArena text;
    w.add("generated seed " + std::to_string(seed) + " #" + std::to_string(i),
          tw::fuzz::generate_definition(src, text));
  }
}

void add_derives(Writer& w, std::string_view source, const std::string& path,
                 const std::string& suffix) {
  tw::TextArena text;
  tw::TokenStream ts = lex_or_fail(source, text, path);
  for (const tw::DeriveInput& in : tw::derive_inputs(ts)) {
    w.add(path + ":" + std::to_string(in.line) + " " + in.item_name + suffix, in.tokens);
  }
}

// `#[derive(` made `#[derive(TarnWick, ` throughout, as fuzz/valgrind_corpus.sh does.
std::string with_tarnwick(std::string_view source) {
  constexpr std::string_view kFrom = "#[derive(";
  std::string out;
  size_t at = 0;
  for (size_t hit; (hit = source.find(kFrom, at)) != source.npos; at = hit + kFrom.size()) {
    out.append(source.substr(at, hit - at));
    out.append("#[derive(TarnWick, ");
  }
  out.append(source.substr(at));
  return out;
}

void add_corpus(Writer& w, const std::string& path) {
  std::string source = read_file(path);
  tw::TextArena text;
  tw::TokenStream ts = lex_or_fail(source, text, path);
  for (const tw::corpus::ItemRange& item : tw::corpus::find_items(ts).items) {
    tw::TokenStream input;
    tw::append_range(input, ts, item.begin, item.end);
    std::string name(ts[item.keyword + 1].text.view());
    w.add(path + ":" + std::to_string(item.line) + " " + name + " (as is)", input);
  }
  add_derives(w, with_tarnwick(source), path, " (TarnWick added)");
}

void add_shapes(Writer& w) {
  for (const tw::bench::Sweep& sweep : tw::bench::kSweeps) {
    for (size_t n : tw::bench::kSweepSizes) {
      std::string name = std::string("engine shape ") + sweep.name + "/" + std::to_string(n);
      if (w.take()) {
        tw::TextArena text;
        w.add(name, lex_or_fail(sweep.shape(n), text, name));
      } else {
        w.skip();
      }
    }
  }
}

uint64_t number(const char* text, const char* what) {
  char* end = nullptr;
  errno = 0;
  unsigned long long v = std::strtoull(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0') fail(std::string("bad ") + what + ": " + text);
  return v;
}

int usage() {
  std::fputs(
      "usage: engine-dump-inputs [--shard K/N] [--seed SEED] [--generated COUNT]\n"
      "                          [--derives FILE] [--corpus FILE] [--shapes] ...\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  // The shard applies to every source, so it is read first.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--shard") != 0) continue;
    std::string s = argv[i + 1];
    size_t slash = s.find('/');
    if (slash == s.npos) return usage();
    options.shard = number(s.substr(0, slash).c_str(), "shard");
    options.shards = number(s.substr(slash + 1).c_str(), "shard count");
    if (options.shards == 0 || options.shard >= options.shards) return usage();
  }
  Writer w(options);
  uint64_t seed = 1;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    bool has_value = i + 1 < argc;
    if (arg == "--shapes") {
      add_shapes(w);
    } else if (!has_value) {
      return usage();
    } else if (arg == "--shard") {
      ++i;
    } else if (arg == "--seed") {
      seed = number(argv[++i], "seed");
    } else if (arg == "--generated") {
      add_generated(w, number(argv[++i], "count"), seed);
    } else if (arg == "--derives") {
      std::string path = argv[++i];
      add_derives(w, read_file(path), path, "");
    } else if (arg == "--corpus") {
      add_corpus(w, argv[++i]);
    } else {
      return usage();
    }
  }
  if (std::fflush(stdout) != 0) fail(std::string("cannot write: ") + std::strerror(errno));
  return 0;
}
