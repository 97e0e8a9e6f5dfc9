// Replays every input the fuzzers once failed on (fuzz/regressions/<target>/*) through the same
// target function, so a finding stays fixed in every ordinary test run, sanitizers or not.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_targets.h"
#include "test_support.h"

namespace {

// Holds names only; the contents are read when the test runs. The strings are owned because a
// directory entry does not outlive the listing.
struct Case {
  std::string target;
  std::string file;  // under fuzz/regressions/<target>/
};

std::string regressions_dir() {
  return std::string(TW_SOURCE_DIR) + "/fuzz/regressions";
}

// Runs while the tests are being registered, so a file added later is picked up by the next run
// without a rebuild.
std::vector<Case> cases() {
  std::vector<Case> out;
  for (const tw::fuzz::Target& t : tw::fuzz::kTargets) {
    std::string dir = regressions_dir() + "/" + std::string(t.name);
    DIR* d = opendir(dir.c_str());
    // A target whose directory cannot be opened simply adds no cases.
    if (d == nullptr) continue;
    std::vector<std::string> files;
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      // Leaves out `.` and `..` along with hidden files.
      if (n.empty() || n[0] == '.') continue;
      files.push_back(n);
    }
    closedir(d);
    // `readdir` promises no order; sorting keeps the test order the same between machines.
    std::sort(files.begin(), files.end());
    for (const std::string& f : files)
      out.push_back(Case{std::string(t.name), f});
  }
  return out;
}

class Regression : public testing::TestWithParam<Case> {};

TEST_P(Regression, Replays) {
  const Case& c = GetParam();
  std::string data;
  ASSERT_TRUE(
      tw::testing_support::read_file(regressions_dir() + "/" + c.target + "/" + c.file, &data));
  const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
  for (const tw::fuzz::Target& t : tw::fuzz::kTargets) {
    // The case carries the target's name, so the function is looked up again in the table that
    // produced it.
    if (t.name != c.target) continue;
    EXPECT_EQ(t.run(bytes, data.size()), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Saved, Regression, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                           // GoogleTest accepts only letters, digits and underscores here, and
                           // names must be unique. A file `crash-1.bin` ends up as `crash_1_bin`,
                           // so names differing only in punctuation would clash.
                           std::string name = info.param.target + "_" + info.param.file;
                           for (char& ch : name) {
                             bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                                       (ch >= '0' && ch <= '9');
                             if (!ok) ch = '_';
                           }
                           return name;
                         });
// Without saved inputs the suite has no instances, which GoogleTest would otherwise report as a
// failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Regression);

}  // namespace
