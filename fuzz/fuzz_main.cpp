// libFuzzer's entry for one target, picked at build time with TW_FUZZ_TARGET.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string found = tw::fuzz::TW_FUZZ_TARGET(data, size);
  if (!found.empty()) {
    std::fprintf(stderr, "tarnwick fuzz finding: %s\n", found.c_str());
    std::abort();
  }
  return 0;
}
