// The engine's Str as the standard library's strings, for the tools, the tests and the
// benchmarks (the engine itself does without their headers).
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "syntax/str.h"

namespace tw {

inline std::string_view std_view(Str s) {
  return std::string_view(s.data(), s.size());
}
inline std::string std_string(Str s) {
  return std::string(s.data(), s.size());
}
inline std::string& operator+=(std::string& out, Str s) {
  return out.append(s.data(), s.size());
}
inline std::ostream& operator<<(std::ostream& os, Str s) {
  return os.write(s.data(), std::streamsize(s.size()));
}

}  // namespace tw
