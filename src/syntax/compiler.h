// Every spelling of the engine that one compiler reads and another does not, each with its
// MSVC form beside the GCC and Clang one, so that the rest of the engine is standard C++20.
// Clang reads the GNU forms in MSVC mode too (clang-cl); TW_MSVC_SPELLINGS makes it read the
// MSVC ones, which is how the tests check them without Visual Studio.
#pragma once

#if (defined(__GNUC__) || defined(__clang__)) && !defined(TW_MSVC_SPELLINGS)

// Inlined also without optimisation: for the accessors on the per-token paths, where at -O0 the
// call itself would cost more than the work. Only for functions defined in headers, since a
// function that must be inlined needs its body in every translation unit that calls it.
#define TW_HOT [[gnu::always_inline]] inline

// memcpy without <cstring>, which the engine's lean headers leave out.
#define TW_COPY_BYTES(to, from, n) __builtin_memcpy(to, from, n)

#else

// MSVC honours it from /Ob1 on, which the build script passes at /Od too.
#define TW_HOT __forceinline

#include <cstring>
#define TW_COPY_BYTES(to, from, n) std::memcpy(to, from, n)

#endif

// A copy that clang's constant evaluator makes in one step, where a loop takes one per element.
#if defined(__clang__) && !defined(TW_MSVC_SPELLINGS)
#define TW_CONSTEVAL_COPY_BYTES(to, from, n) __builtin_memcpy(to, from, n)
#endif
