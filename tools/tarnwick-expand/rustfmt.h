// The expander's one child process: `rustfmt --edition 2021`, found on PATH, run through the
// platform's own process call (posix_spawn, CreateProcess), with no shell in between.
#pragma once

#include <string>

// The text formatted by rustfmt; false where rustfmt is missing or fails, or when
// TARNWICK_EXPAND_NO_RUSTFMT is set (the caller then shows the text as it is).
bool rustfmt(const std::string& text, std::string* out);
