// The input shapes the engine benchmark sweeps over, each a struct or enum definition whose size
// grows with n. The output comparison tool feeds the same definitions to the engine.
#pragma once

#include <cstddef>
#include <string>

namespace tw::bench {

using Shape = std::string (*)(size_t n);

struct Sweep {
  const char* name;
  Shape shape;
};

// n fields of mixed types, borrowing and not.
std::string struct_with_fields(size_t n);
// n variants: unit, tuple and struct-like in turn.
std::string enum_with_variants(size_t n);
// n type parameters, every other one may borrow.
std::string struct_with_params(size_t n);
// One field whose type is a tuple of n elements.
std::string struct_with_type_size(size_t n);
// Nesting n deep, past the parser's depth limit: the error path must stay linear.
std::string struct_with_depth(size_t n);

inline constexpr Sweep kSweeps[] = {
    {"fields", struct_with_fields},      {"variants", enum_with_variants},
    {"type_params", struct_with_params}, {"type_size", struct_with_type_size},
    {"depth", struct_with_depth},
};

// The sizes of a full sweep, smallest first.
inline constexpr size_t kSweepSizes[] = {1000, 10000, 100000};

}  // namespace tw::bench
