// Runs one bounds case (by index, its sizes divided by DIVISOR) through the derive and prints
// one tab-separated row: the case, tokens in, tokens out, the derive's time in ms, the peak
// resident memory in MB once the input is built and at the end, and the answer. One case per
// process, so that each peak is that case's own.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cases.h"
#include "entry.h"
#include "expand.h"

namespace {

double peak_mb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // ru_maxrss is in KB on Linux
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: bounds_driver INDEX [DIVISOR]   (INDEX 0..%zu)\n",
                 tw::bounds::kCaseCount - 1);
    return 2;
  }
  size_t index = std::strtoul(argv[1], nullptr, 10);
  size_t divisor = argc == 3 ? std::strtoul(argv[2], nullptr, 10) : 1;
  if (index >= tw::bounds::kCaseCount || divisor == 0) return 2;
  tw::bounds::Case c = tw::bounds::make_case(index, divisor);
  double input_mb = peak_mb();
  tw::SpanJoiner joiner;
  auto start = std::chrono::steady_clock::now();
  tw::TokenStream out = tw::tw_derive(c.tokens, joiner, c.text);
  auto end = std::chrono::steady_clock::now();
  double ms = std::chrono::duration<double, std::milli>(end - start).count();
  std::vector<tw::RenderedError> errors;
  std::string answer;
  if (tw::output_errors(out, &errors)) {
    answer = "error: " + errors[0].message;
  } else if (!out.empty() && out[0].is_ident("impl")) {
    answer = "impl";
  } else {
    answer = "UNEXPECTED ANSWER";
  }
  if (!tw::well_formed(out)) answer += " (UNBALANCED)";
  std::printf("%s\t%zu\t%zu\t%.0f\t%.0f\t%.0f\t%s\n", c.name.c_str(), c.tokens.size(), out.size(),
              ms, input_mb, peak_mb(), answer.c_str());
  return answer.find("UN") == std::string::npos ? 0 : 1;
}
