// Engine benchmarks: the derive through its C interface against a bare pass that only carries
// the same tokens through the token model (decode and encode), and against the least any engine
// pays for the same call (its input decoded and its answer encoded), over sweeps of input size.
//
// Peak memory is measured by counting the bytes allocated through operator new during one call;
// the counters live in this benchmark binary only.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "c_abi.h"
#include "shapes.h"
#include "support/c_abi_buffers.h"
#include "syntax/lexer.h"

namespace {

// `current` follows the bytes live right now and `peak` its high-water mark. Freeing lowers only
// `current`, so a caller that wants the peak of one call has to reset `peak` first.
struct AllocStats {
  size_t current = 0;
  size_t peak = 0;
};
AllocStats g_alloc;  // benchmark-only instrumentation

}  // namespace

// Each block gets a two-word header whose first word holds the requested size, so that delete can
// subtract the same amount. Two words rather than one keep the returned pointer aligned to 16
// bytes on a 64-bit platform. A request for 100 bytes there mallocs 116 but counts 100, so the
// header never shows in the figures.
void* operator new(size_t n) {
  size_t* p = static_cast<size_t*>(std::malloc(n + sizeof(size_t) * 2));
  if (p == nullptr) throw std::bad_alloc();
  p[0] = n;
  g_alloc.current += n;
  if (g_alloc.current > g_alloc.peak) g_alloc.peak = g_alloc.current;
  return p + 2;
}
void operator delete(void* ptr) noexcept {
  // Deleting null is legal and must stop here, since there is no header to step back to.
  if (ptr == nullptr) return;
  size_t* p = static_cast<size_t*>(ptr) - 2;
  g_alloc.current -= p[0];
  std::free(p);
}
// The size passed in isn't needed: the header already has it, and forwarding keeps the accounting
// in one place.
void operator delete(void* ptr, size_t) noexcept {
  operator delete(ptr);
}

namespace {

struct Input {
  std::vector<tw_token> tokens;
  std::string text;
  size_t bytes() const { return tokens.size() * sizeof(tw_token) + text.size(); }
};

// Lexes and encodes outside the timed loops. Input that doesn't lex aborts the whole run, so no
// figures are reported for a broken shape.
Input encode_source(const std::string& src) {
  tw::TokenStream ts;
  tw::TextArena text;
  tw::LexError err;
  if (!tw::lex(src, text, &ts, &err)) {
    std::fprintf(stderr, "bench input does not lex: %u:%u %s\n", err.line, err.column,
                 err.message.c_str());
    std::abort();
  }
  Input in;
  tw::encode_tokens(ts, &in.tokens, &in.text);
  return in;
}

// A join callback that answers 0 for every pair, meaning that no two spans can be joined.
int no_join(void*, uint32_t, uint32_t, uint32_t*) {
  return 0;
}

void run_engine(benchmark::State& state, const Input& in, size_t items) {
  size_t out_tokens = 0;
  size_t peak = 0;
  for (auto _ : state) {
    // Whatever is already live, the input included, becomes the baseline. With 5 MB live before
    // the call and a high-water mark of 9 MB, the call's peak is 4 MB.
    size_t base = g_alloc.current;
    g_alloc.peak = base;
    tw_output* out = tw_derive_c(in.tokens.data(), in.tokens.size(), in.text.data(), in.text.size(),
                                 no_join, nullptr);
    size_t n = 0;
    tw_output_tokens(out, &n);
    out_tokens = n;
    tw_output_free(out);
    // Reading this after the output is freed is fine, because a free never lowers `peak`. Each
    // iteration overwrites the value, so the counter reports the last one.
    peak = g_alloc.peak - base;
  }
  state.counters["items"] = static_cast<double>(items);
  state.counters["in_tokens"] = static_cast<double>(in.tokens.size());
  state.counters["out_tokens"] = static_cast<double>(out_tokens);
  state.counters["peak_x_input"] = static_cast<double>(peak) / static_cast<double>(in.bytes());
  // The flags scale items by the iteration count, divide by elapsed time and invert, which leaves
  // time per item in seconds: 1000 items in 2 ms give 2e-6.
  state.counters["ns_per_item"] =
      benchmark::Counter(static_cast<double>(items), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

// The floor: the same tokens decoded into the token model and encoded back.
void run_bare(benchmark::State& state, const Input& in, size_t items) {
  for (auto _ : state) {
    tw::TokenStream ts;
    std::string why;
    tw::decode_tokens(in.tokens.data(), in.tokens.size(), in.text.data(), in.text.size(), &ts,
                      &why);
    std::vector<tw_token> out;
    std::string text;
    tw::encode_tokens(ts, &out, &text);
    // Keeps the optimizer from dropping the encoding, whose result is otherwise unused.
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["ns_per_item"] =
      benchmark::Counter(static_cast<double>(items), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

// The derive's answer to `in` as the token model holds it just before it is encoded: texts that
// lie in the answer's copy of the input's text point into the input's own, as the engine's do,
// and the others into one copy of the answer's text, each written once as the engine writes them.
struct Answer {
  tw::TokenStream tokens;
  std::string text;
};

[[gnu::noinline]] void derive_answer(const Input& in, Answer* answer) {
  tw_output* out = tw_derive_c(in.tokens.data(), in.tokens.size(), in.text.data(), in.text.size(),
                               no_join, nullptr);
  size_t count = 0;
  size_t len = 0;
  const tw_token* t = tw_output_tokens(out, &count);
  const char* s = tw_output_text(out, &len);
  answer->text.assign(s == nullptr ? "" : s, len);
  const char* own = answer->text.data();
  for (size_t i = 0; i < count; ++i) {
    const tw_token& b = t[i];
    tw::Token& d = *answer->tokens.push_uninitialized();
    d = tw::Token();
    d.span = tw::span_from_handle(b.span);
    d.origin = b.origin;
    switch (b.kind) {
      case TW_PUNCT:
        d.punct = char(b.punct);
        if (b.flags & TW_FLAG_JOINT) d.spacing = tw::Spacing::Joint;
        continue;
      case TW_GROUP:
        d.kind = tw::TokenKind::Group;
        d.delim = tw::Delim(b.delim);
        d.group_len = b.group_len;
        continue;
      case TW_IDENT:
        d.kind = tw::TokenKind::Ident;
        d.raw = (b.flags & TW_FLAG_RAW) != 0;
        break;
      default:
        d.kind = tw::TokenKind::Literal;
        d.lit_value = (b.flags & TW_FLAG_VALUE) != 0;
        break;
    }
    bool shared = size_t(b.text_start) + b.text_len <= in.text.size();
    d.text = tw::Text((shared ? in.text.data() : own) + b.text_start, b.text_len);
  }
  tw_output_free(out);
}

// The floor of the call: the input decoded, as the engine decodes it, and the engine's answer
// encoded and checked, as the engine writes it. What the engine costs over this is its parsing,
// analysis and generation.
// (A function of its own, so that instruction counts can take it alone: `floor_pass`.)
[[gnu::noinline]] void floor_pass(const Input& in, const Answer& answer) {
  tw::TokenStream ts;
  std::string why;
  tw::decode_tokens(in.tokens.data(), in.tokens.size(), in.text.data(), in.text.size(), &ts, &why);
  tw_output* out = tw::new_answer();
  tw::Fault fault;
  bool ok = tw::encode_buffer(answer.tokens, in.text, in.tokens.size(), out, &fault);
  benchmark::DoNotOptimize(ok);
  tw_output_free(out);
}

void run_floor(benchmark::State& state, const Input& in, size_t items) {
  Answer answer;
  derive_answer(in, &answer);
  for (auto _ : state)
    floor_pass(in, answer);
  state.counters["ns_per_item"] =
      benchmark::Counter(static_cast<double>(items), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

using Run = void (*)(benchmark::State&, const Input&, size_t);

// One row: `kind/name/n`. Its input is built before its timed loop starts, only when it runs.
void register_row(const char* kind, const char* name, tw::bench::Shape gen, size_t n, Run run) {
  std::string row = std::string(kind) + "/" + name + "/" + std::to_string(n);
  benchmark::RegisterBenchmark(row.c_str(), [gen, n, run](benchmark::State& s) {
    Input input = encode_source(gen(n));
    run(s, input, n);
  })->Unit(benchmark::kMicrosecond);
}

void register_sweep(const char* name, tw::bench::Shape gen, const std::vector<size_t>& sizes) {
  for (size_t n : sizes) {
    register_row("engine", name, gen, n, run_engine);
    register_row("bare", name, gen, n, run_bare);
  }
}

// The floors run after every engine and bare row: each holds a large answer while it runs, and
// what that leaves of the allocator's state would change the large rows that came after it.
void register_floor(const char* name, tw::bench::Shape gen, const std::vector<size_t>& sizes) {
  for (size_t n : sizes)
    register_row("floor", name, gen, n, run_floor);
}

}  // namespace

int main(int argc, char** argv) {
  // `--quick` (CI) runs each benchmark once at the smallest size.
  bool quick = false;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::string(argv[i]) == "--quick") {
      quick = true;
    } else {
      args.push_back(argv[i]);
    }
  }
  std::vector<size_t> sizes(std::begin(tw::bench::kSweepSizes), std::end(tw::bench::kSweepSizes));
  if (quick) sizes.resize(1);
  for (const tw::bench::Sweep& sweep : tw::bench::kSweeps)
    register_sweep(sweep.name, sweep.shape, sizes);
  for (const tw::bench::Sweep& sweep : tw::bench::kSweeps)
    register_floor(sweep.name, sweep.shape, sizes);
  std::string min_time = "--benchmark_min_time=0";
  if (quick) args.push_back(min_time.data());
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
