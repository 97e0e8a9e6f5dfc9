// Inlined also without optimisation: for the accessors on the per-token paths, where at -O0 the
// call itself would cost more than the work. Only for functions defined in headers, since a
// function that must be inlined needs its body in every translation unit that calls it.
#pragma once

#define TW_HOT [[gnu::always_inline]] inline
