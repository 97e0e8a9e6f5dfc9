// Pieces shared by the grammar files for paths, types, generics, attributes and items. The
// public productions are in parse.h; these are the lookaheads and continuations they share.
#pragma once

#include "syntax/parse.h"
#include "syntax/str.h"

namespace tw {

// `_`, which the token model carries as an identifier.
bool peek_underscore(const Parser& p, size_t n = 0);
// An identifier that names something being declared. Besides non-keywords this takes the words
// that are keywords only from the 2018 edition on (`async`, `await`, `dyn`, `try`): the tokens
// carry no edition, and older crates use them as names (`mod try;`).
bool peek_name(const Parser& p, size_t n = 0);
bool expect_name(Parser& p, NodeBuilder& into);
// An identifier that can be a path segment: a non-keyword, `self`, `super`, `crate`, `Self`, or
// a 2018-edition keyword other than `dyn` (as in `try::f()` in an older crate).
bool peek_path_segment(const Parser& p, size_t n = 0);
// `=` that does not start `==` or `=>`.
bool peek_eq(const Parser& p, size_t n = 0);
// `:` that does not start `::`.
bool peek_colon(const Parser& p, size_t n = 0);
// A group other than one without delimiters.
bool peek_delimited(const Parser& p, size_t n = 0);
// An ABI string after `extern`.
bool peek_abi(const Parser& p, size_t n = 0);
// The number of token trees taken by the outer attributes starting `n` trees ahead.
size_t outer_attrs_len(const Parser& p, size_t n = 0);
// A group without delimiters that is a visibility (`$vis:vis`, possibly empty).
bool peek_invisible_vis(const Parser& p, size_t n = 0);
// Something that can only begin a type (used to end where clauses and lists).
bool peek_type_start(const Parser& p, size_t n = 0);
// Something that can begin one bound of a bound list.
bool peek_bound_start(const Parser& p);

// A path into `path` (which it replaces), in the given style: types and macro invocations wrap the
// path in a node of their own once they see what follows it, so no holder node is needed.
bool parse_path_node(Parser& p, PathStyle style, NodeBuilder& path);
// A path whose segments may be any identifier, keywords included, as attributes allow.
bool parse_attr_path(Parser& p, NodeBuilder& out);
// Appends `::` Segment pairs to an already started Path node.
bool parse_path_rest(Parser& p, PathStyle style, NodeBuilder& path);
// The type that starts with `path` (already parsed): a macro, a bare trait object or a path.
bool parse_type_after_path(Parser& p, NodeBuilder path, bool allow_plus, NodeBuilder& out);
// The `!` and delimited body of a macro invocation whose path is parsed; appends a Macro node.
bool parse_macro_rest(Parser& p, NodeBuilder path, NodeBuilder& out);
bool parse_lifetime_param(Parser& p, NodeBuilder& out);
// A where clause when `where` follows.
bool parse_where_clause_opt(Parser& p, NodeBuilder& out);

// At the end of a comma-separated list inside a group: fails with "expected `,` or `close`"
// when tokens are left, else checks the group was fully consumed.
bool finish_list(Parser& in, Str close);

}  // namespace tw
