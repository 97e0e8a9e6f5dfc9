// Stand-in entry until the derive is wired up: every use answers with one compile error.
#include "entry.h"

namespace tw {

TokenStream tw_derive(const TokenStream& input, const SpanJoiner& joiner) {
  (void)input;
  (void)joiner;
  TokenStream out;
  out.push_back(make_punct(':', Spacing::Joint));
  out.push_back(make_punct(':', Spacing::Alone));
  out.push_back(make_ident("core"));
  out.push_back(make_punct(':', Spacing::Joint));
  out.push_back(make_punct(':', Spacing::Alone));
  out.push_back(make_ident("compile_error"));
  out.push_back(make_punct('!', Spacing::Alone));
  size_t group = open_group(out, Delim::Brace);
  out.push_back(make_string_literal("derive(TarnWick) is not built yet"));
  close_group(out, group);
  return out;
}

}  // namespace tw
