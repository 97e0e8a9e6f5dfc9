// corpus-roundtrip [options] PATH...: round-trips every struct, enum and union of the Rust files
// under each PATH (a file or a directory, one table row each) through the derive-input parser
// and printer, and reports every item that does not come back as its own tokens.
//
//   --exclusions FILE   known failures, `path-suffix:line reason` a line; these do not fail the run
//   --max-failures N    failures listed in full (default 50; the counts are always complete)
//   --stats             counts the items showing each kind of syntax
//   --list-macro-only   lists the definitions inside macros that are not items (templates and
//                       macros' own languages), for review
//   --sample FILE --sample-items N
//                       also writes up to N round-tripping items of the PATHs, chosen to cover
//                       varied syntax, as Rust source with the file and line of each
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "roundtrip.h"
#include "syntax/lexer.h"

namespace {

namespace fs = std::filesystem;
using tw::Delim;
using tw::Token;
using tw::TokenKind;
using tw::TokenStream;
using tw::corpus::ItemRange;

// Appends to `out`, so callers pass an empty string. `fread` returns 0 both at the end of the file
// and on an error, and only `ferror` tells them apart; after a failed read `out` may already hold
// part of the file.
bool read_file(const std::string& path, std::string* out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
    out->append(buf, n);
  bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

// The .rs files under `root` (or `root` itself), in a stable order.
std::vector<std::string> rust_files(const std::string& root) {
  std::vector<std::string> files;
  std::error_code ec;
  // A root that is itself a file is taken whatever its extension; the `.rs` filter applies only to
  // files met while walking a directory.
  if (fs::is_regular_file(root, ec)) return {root};
  // The `error_code` overloads keep the walk from throwing. A root that cannot be opened gives an
  // empty list, which `main` counts against the run.
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".rs") {
      files.push_back(it->path().string());
    }
  }
  // Directory iteration has no specified order, so sorting is what keeps reports and the sample
  // the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

// One accepted failure. An entry is matched by path suffix and exact line, and `used` records
// whether it matched anything, so that stale entries can be listed at the end.
struct Exclusion {
  std::string suffix;
  // For an item this is the line of its first token, which may be an attribute above the `struct`
  // keyword; for a file that does not lex it is the line of the lexer's error.
  uint32_t line = 0;
  std::string reason;
  bool used = false;
};

bool read_exclusions(const std::string& path, std::vector<Exclusion>* out) {
  std::string text;
  if (!read_file(path, &text)) {
    std::fprintf(stderr, "%s: cannot read\n", path.c_str());
    return false;
  }
  // Counts skipped blank and comment lines too, so the number in an error message is the real line
  // of the file.
  size_t n = 0;
  for (size_t start = 0; start < text.size();) {
    size_t stop = text.find('\n', start);
    // A last line without a newline still counts; a file that ends in a newline gives no extra
    // empty line, because `start` then equals the size.
    if (stop == std::string::npos) stop = text.size();
    std::string line = text.substr(start, stop - start);
    start = stop + 1;
    ++n;
    if (line.empty() || line[0] == '#') continue;
    size_t space = line.find(' ');
    // The search runs backwards from the first space, so colons in the reason are ignored:
    // `src/a.rs:12 see: b` splits at index 8 into `src/a.rs`, 12 and `see: b`. With no space,
    // `space` is `npos` and the whole line is searched.
    size_t colon = line.rfind(':', space);
    std::string reason = space == std::string::npos ? "" : line.substr(space + 1);
    // An empty suffix would match paths far too widely, and a reason made only of blanks explains
    // nothing, so either one rejects the list and `main` stops with status 2.
    if (colon == std::string::npos || colon == 0 || reason.find_first_not_of(' ') == reason.npos) {
      std::fprintf(stderr, "%s:%zu: expected `path-suffix:line reason`\n", path.c_str(), n);
      return false;
    }
    Exclusion e;
    e.suffix = line.substr(0, colon);
    e.line = static_cast<uint32_t>(std::strtoul(line.c_str() + colon + 1, nullptr, 10));
    e.reason = reason;
    out->push_back(std::move(e));
  }
  return true;
}

// The suffix must start at a path component: `src/lib.rs` matches `a/src/lib.rs` but not
// `a/mysrc/lib.rs`. The size check comes first because the subtractions below are unsigned.
bool ends_with_path(const std::string& path, const std::string& suffix) {
  if (suffix.size() > path.size()) return false;
  if (path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  return suffix.size() == path.size() || suffix[0] == '/' ||
         path[path.size() - suffix.size() - 1] == '/';
}

// Returns the first match as a pointer into the vector, so the caller can set `used`. A second
// entry for the same place is never reached and is reported as not met.
Exclusion* find_exclusion(std::vector<Exclusion>& exclusions, const std::string& path,
                          uint32_t line) {
  for (Exclusion& e : exclusions) {
    if (e.line == line && ends_with_path(path, e.suffix)) return &e;
  }
  return nullptr;
}

// Counts for one PATH, or for the total. `files` includes the unlexed ones, `parsed` includes the
// round-tripped items, and `templates` are definitions left out of `items`.
struct Row {
  std::string name;
  size_t files = 0;
  size_t unlexed = 0;
  size_t items = 0;
  size_t parsed = 0;
  size_t round_tripped = 0;
  size_t templates = 0;
};

std::string percent(size_t part, size_t whole) {
  char buf[32];
  if (whole == 0) return "-";
  // For 99999 of 100000 the value is 99.999, which two decimals would print as 100.00; the cap
  // makes it 99.99.
  double p = 100.0 * static_cast<double>(part) / static_cast<double>(whole);
  // Never round a shortfall up to 100.
  if (part < whole && p > 99.99) p = 99.99;
  std::snprintf(buf, sizeof buf, "%.2f", p);
  return buf;
}

// The column widths repeat those of the header line in `main`, so the two formats have to change
// together.
void print_row(const Row& r) {
  std::printf("%-28s %6zu %6zu %7zu %7s %7s %6zu\n", r.name.c_str(), r.files, r.unlexed, r.items,
              percent(r.parsed, r.items).c_str(), percent(r.round_tripped, r.items).c_str(),
              r.templates);
}

// --- the sample ---

struct Candidate {
  std::string file;  // relative to the PATH it was found under
  uint32_t line = 0;
  std::string text;
  unsigned features = 0;
};

// A group is one entry followed by its contents in the same flat stream, so this scan also sees
// words nested in fields, attributes and bodies.
bool contains_word(const TokenStream& ts, const ItemRange& item, std::string_view w) {
  for (size_t i = item.begin; i < item.end; ++i) {
    if (ts[i].is_ident(tw::Word(w))) return true;
  }
  return false;
}

bool contains_punct(const TokenStream& ts, const ItemRange& item, char c) {
  for (size_t i = item.begin; i < item.end; ++i) {
    if (ts[i].is_punct(c)) return true;
  }
  return false;
}

bool has_const_param(const TokenStream& ts, const ItemRange& item) {
  // Starts one past the beginning because the previous token is read. Requiring `<` or `,` before
  // `const` and `name:` after it keeps a pointer type such as `*const T` from counting.
  for (size_t i = item.begin + 1; i + 2 < item.end; ++i) {
    if (ts[i].is_ident("const") && (ts[i - 1].is_punct('<') || ts[i - 1].is_punct(',')) &&
        ts[i + 1].kind == TokenKind::Ident && ts[i + 2].is_punct(':')) {
      return true;
    }
  }
  return false;
}

bool has_restricted_pub(const TokenStream& ts, const ItemRange& item) {
  for (size_t i = item.begin; i + 1 < item.end; ++i) {
    if (ts[i].is_ident("pub") && ts[i + 1].is_group(Delim::Paren)) return true;
  }
  return false;
}

// The index of a name is its bit number in `features_of`, so this order must follow the order of
// the `add` calls there.
constexpr const char* kFeatureNames[] = {
    "lifetimes",           "generics",       "const generics",        "where clauses",
    "tuple structs",       "unit structs",   "enum discriminants",    "unions",
    "nested in a body",    "inside a macro", "fn, dyn or impl types", "qualified paths",
    "macro invocations",   "cfg attributes", "repr attributes",       "pub(restricted)",
    "higher-ranked `for`",
};
constexpr int kFeatures = sizeof kFeatureNames / sizeof kFeatureNames[0];

// Syntax an item shows, one bit each, so that the sample covers each at least once.
unsigned features_of(const TokenStream& ts, const ItemRange& item) {
  unsigned f = 0;
  // The name stands right after the keyword, so this is the first entry past the name: `<`, a
  // field group, `where` or `;`.
  size_t after_name = item.keyword + 2;
  const Token* next = after_name < item.end ? &ts[after_name] : nullptr;
  bool is_enum = ts[item.keyword].is_ident("enum");
  int bit = 0;
  // Advances `bit` even when the feature is absent, so the position of a call alone decides its
  // bit. A new feature needs a call and a name at the same place in both lists, and the bits must
  // fit in an `unsigned`.
  auto add = [&f, &bit](bool on) {
    if (on) f |= 1u << bit;
    ++bit;
  };
  add(contains_punct(ts, item, '\''));
  add(next != nullptr && next->is_punct('<'));
  add(has_const_param(ts, item));
  add(contains_word(ts, item, "where"));
  add(next != nullptr && next->is_group(Delim::Paren));
  add(ts[item.end - 1].is_punct(';') && !contains_punct(ts, item, '('));
  add(is_enum && contains_punct(ts, item, '='));
  add(ts[item.keyword].is_ident("union"));
  // `depth` counts the groups around the item, so `mod m { struct S; }` gives 1. Items in macros
  // are left to the next bit, which keeps the two apart.
  add(item.depth > 0 && !item.in_macro);
  add(item.in_macro);
  add(contains_word(ts, item, "dyn") || contains_word(ts, item, "fn") ||
      contains_word(ts, item, "impl"));
  add(contains_word(ts, item, "as"));
  add(contains_punct(ts, item, '!'));
  add(contains_word(ts, item, "cfg") || contains_word(ts, item, "cfg_attr"));
  add(contains_word(ts, item, "repr"));
  add(has_restricted_pub(ts, item));
  add(contains_word(ts, item, "for"));
  return f;
}

// The columns of whitespace before the item on its first line (0 when other code precedes it).
size_t indent_of(const std::string& source, const TokenStream& ts, const ItemRange& item) {
  size_t line_start = 0;
  // Walks to the start of the item's line, since tokens carry a line and column rather than a byte
  // offset.
  for (uint32_t line = 1; line < ts[item.begin].span.a && line_start != std::string::npos; ++line) {
    line_start = source.find('\n', line_start);
    if (line_start != std::string::npos) ++line_start;
  }
  if (line_start == std::string::npos) return 0;
  // Columns start at 1. They count characters, not bytes, but the loop below accepts only one-byte
  // blanks and gives up at anything else, so the two agree wherever a width is returned.
  size_t width = ts[item.begin].span.b - 1;
  for (size_t i = 0; i < width; ++i) {
    char c = line_start + i < source.size() ? source[line_start + i] : '\n';
    if (c != ' ' && c != '\t') return 0;
  }
  return width;
}

// Shifts the lines after the first left by up to `width` blanks, as the first line was when it
// was cut from its place.
std::string dedent(const std::string& text, size_t width) {
  std::string out;
  // Starts at 0 because the first line was already cut at the item itself.
  size_t skip = 0;
  for (char c : text) {
    // With a width of 4, a line indented by 6 keeps 2 blanks and a line indented by 2 loses both.
    // A tab counts as one blank, as it does in `indent_of`.
    if (skip > 0 && (c == ' ' || c == '\t')) {
      --skip;
      continue;
    }
    // The first other character ends the skipping, so blanks inside a line stay.
    skip = 0;
    out += c;
    if (c == '\n') skip = width;
  }
  return out;
}

// Covers each feature first, then fills the rest evenly over all candidates; source order.
std::vector<const Candidate*> choose_sample(const std::vector<Candidate>& all, size_t count) {
  // The result points into `all`, which must not change while the result is in use.
  std::vector<bool> taken(all.size(), false);
  std::vector<const Candidate*> out;
  for (int bit = 0; bit < kFeatures && out.size() < count; ++bit) {
    for (size_t i = 0; i < all.size(); ++i) {
      // Each feature takes the first candidate not yet taken, even when an earlier pick already
      // shows that feature, so varied items are spread over the picks.
      if (!taken[i] && (all[i].features & (1u << bit)) != 0) {
        taken[i] = true;
        out.push_back(&all[i]);
        break;
      }
    }
  }
  size_t left = count > out.size() ? count - out.size() : 0;
  for (size_t k = 0; k < left && k < all.size(); ++k) {
    // With 10 candidates and 4 places left, this picks indexes 0, 2, 5 and 7. An index already
    // taken is passed over and not replaced, so the sample can be smaller than `count`.
    size_t i = k * all.size() / left;
    if (i < all.size() && !taken[i]) {
      taken[i] = true;
      out.push_back(&all[i]);
    }
  }
  // All the pointers lead into one vector, so sorting them by address restores the order in which
  // candidates were collected.
  std::sort(out.begin(), out.end());
  return out;
}

// The `license` of the crate's Cargo.toml, or empty.
std::string crate_license(const std::string& root) {
  std::string toml;
  if (!read_file((fs::path(root) / "Cargo.toml").string(), &toml)) return "";
  for (size_t start = 0; start < toml.size();) {
    size_t stop = toml.find('\n', start);
    if (stop == std::string::npos) stop = toml.size();
    std::string line = toml.substr(start, stop - start);
    start = stop + 1;
    // A plain line scan, not a TOML parser. A line without a quoted value, such as
    // `license.workspace = true`, fails the quote test below and the search goes on.
    if (line.rfind("license", 0) != 0 || line.rfind("license-file", 0) == 0) continue;
    size_t open = line.find('"');
    size_t close = line.rfind('"');
    if (open != std::string::npos && close > open) return line.substr(open + 1, close - open - 1);
  }
  return "";
}

bool write_sample(const std::string& path, const std::vector<std::string>& roots,
                  const std::vector<Candidate>& all, size_t count) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  std::string names;
  for (const std::string& r : roots) {
    if (!names.empty()) names += ", ";
    names += fs::path(r).filename().string();
    std::string license = crate_license(r);
    if (!license.empty()) names += " (license " + license + ")";
  }
  std::fprintf(f,
               "// Structs, enums and unions copied from the sources of %s,\n"
               "// each under the file and line it came from. The unit tests round-trip every\n"
               "// item here through the parser and printer.\n",
               names.c_str());
  for (const Candidate* c : choose_sample(all, count)) {
    std::fprintf(f, "\n// %s:%u\n%s\n", c->file.c_str(), c->line, c->text.c_str());
  }
  // Output is buffered, so a write error such as a full disk may show only when `fclose` flushes
  // it.
  return std::fclose(f) == 0;
}

}  // namespace

// Exit status is 0 when the run passes, 1 when it fails, and 2 for bad arguments, a bad exclusion
// list or a sample that cannot be written.
int main(int argc, char** argv) {
  std::string exclusions_path;
  std::string sample_path;
  size_t sample_items = 0;
  size_t max_failures = 50;
  bool list_macro_only = false;
  bool stats = false;
  std::vector<std::string> roots;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option that needs a value but comes last matches no branch of its own and ends in the
    // usage message.
    bool has_value = i + 1 < argc;
    if (a == "--exclusions" && has_value) {
      exclusions_path = argv[++i];
    } else if (a == "--max-failures" && has_value) {
      max_failures = std::strtoul(argv[++i], nullptr, 10);
    } else if (a == "--stats") {
      stats = true;
    } else if (a == "--list-macro-only") {
      list_macro_only = true;
    } else if (a == "--sample" && has_value) {
      sample_path = argv[++i];
    } else if (a == "--sample-items" && has_value) {
      sample_items = std::strtoul(argv[++i], nullptr, 10);
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr,
                   "usage: corpus-roundtrip [--exclusions FILE] [--max-failures N] "
                   "[--stats] [--list-macro-only] [--sample FILE --sample-items N] PATH...\n");
      return 2;
    } else {
      roots.push_back(a);
    }
  }
  if (roots.empty()) {
    std::fprintf(stderr, "corpus-roundtrip: no paths given\n");
    return 2;
  }
  std::vector<Exclusion> exclusions;
  if (!exclusions_path.empty() && !read_exclusions(exclusions_path, &exclusions)) return 2;

  std::vector<Row> rows;
  std::vector<std::string> failures;
  std::vector<std::string> unlexed;
  std::vector<std::string> excluded;
  std::vector<Candidate> candidates;
  size_t unreadable = 0;
  std::vector<size_t> feature_counts(kFeatures, 0);
  for (const std::string& root : roots) {
    Row row;
    row.name = fs::path(root).filename().string();
    // A trailing slash leaves `filename()` empty: for `crates/foo/` the parent path is
    // `crates/foo`, which gives `foo`.
    if (row.name.empty()) row.name = fs::path(root).parent_path().filename().string();
    std::vector<std::string> files = rust_files(root);
    if (files.empty()) {
      std::fprintf(stderr, "%s: no .rs files\n", root.c_str());
      // Counts as a failure, so a mistyped path cannot let the run pass with nothing checked.
      ++unreadable;
    }
    for (const std::string& file : files) {
      std::string source;
      if (!read_file(file, &source)) {
        std::fprintf(stderr, "%s: cannot read\n", file.c_str());
        ++unreadable;
        continue;
      }
      ++row.files;
      tw::corpus::FileResult r = tw::corpus::roundtrip_source(source);
      // A file that does not lex adds no items, so it shows in the `nolex` column and not in the
      // percentages.
      if (!r.lexed) {
        ++row.unlexed;
        std::string line = file + ":" + std::to_string(r.lex_line) + ":" +
                           std::to_string(r.lex_column) + ": " + r.lex_message;
        if (Exclusion* e = find_exclusion(exclusions, file, r.lex_line)) {
          e->used = true;
          excluded.push_back(line + "  [" + e->reason + "]");
        } else {
          unlexed.push_back(line);
        }
        continue;
      }
      // Added before exclusions are looked up, so an excluded failure still lowers the percentages
      // even though it does not fail the run.
      row.items += r.items;
      row.parsed += r.parsed;
      row.round_tripped += r.round_tripped;
      row.templates += r.macro_only.size();
      if (list_macro_only) {
        for (uint32_t line : r.macro_only)
          std::printf("macro only: %s:%u\n", file.c_str(), line);
      }
      for (const tw::corpus::ItemFailure& f : r.failures) {
        std::string line = file + ":" + std::to_string(f.line) + ": " + f.message;
        if (Exclusion* e = find_exclusion(exclusions, file, f.line)) {
          e->used = true;
          excluded.push_back(line + "  [" + e->reason + "]");
        } else {
          failures.push_back(line);
        }
      }
      // The second lexing below serves only the sample and the statistics, so a plain run skips
      // it.
      if (sample_path.empty() && !stats) continue;
      TokenStream ts;
      tw::TextArena text;
      // The same source has already lexed in `roundtrip_source`, which does not hand back its
      // tokens, so no error is expected here.
      tw::LexError ignored;
      tw::lex(source, text, &ts, &ignored);
      tw::corpus::Found found = tw::corpus::find_items(ts);
      for (const ItemRange& item : found.items) {
        // Statistics cover every item found, including those that failed the round trip.
        unsigned f = features_of(ts, item);
        for (int bit = 0; bit < kFeatures; ++bit)
          feature_counts[bit] += (f >> bit) & 1u;
      }
      // One failure, even an excluded one, keeps all items of its file out of the sample, which
      // must hold only items that round-trip.
      if (sample_path.empty() || !r.failures.empty()) continue;
      std::string relative = fs::path(file).lexically_relative(root).string();
      // When the PATH is the file itself, the relative path is `.`, so the bare file name is used.
      if (relative.empty() || relative == ".") relative = fs::path(file).filename().string();
      for (const ItemRange& item : found.items) {
        std::string text = tw::corpus::item_text(source, ts, item);
        // `item_text` gives an empty string when it cannot match the tokens to the source text;
        // such an item is left out.
        if (text.empty()) continue;
        text = dedent(text, indent_of(source, ts, item));
        candidates.push_back(Candidate{relative, item.line, text, features_of(ts, item)});
      }
    }
    rows.push_back(row);
  }

  // Sums raw counts, so large crates weigh more: 1 of 2 and 98 of 98 give 99.00, not the mean of
  // 75.00.
  Row total;
  total.name = "total (" + std::to_string(rows.size()) + (rows.size() == 1 ? " path)" : " paths)");
  std::printf("%-28s %6s %6s %7s %7s %7s %6s\n", "crate", "files", "nolex", "items", "parsed%",
              "trip%", "macro");
  for (const Row& r : rows) {
    print_row(r);
    total.files += r.files;
    total.unlexed += r.unlexed;
    total.items += r.items;
    total.parsed += r.parsed;
    total.round_tripped += r.round_tripped;
    total.templates += r.templates;
  }
  print_row(total);
  std::printf(
      "items: %zu, parsed: %zu, round-tripped: %zu; files: %zu, not lexed: %zu; "
      "definitions inside macro templates (not items): %zu\n",
      total.items, total.parsed, total.round_tripped, total.files, total.unlexed, total.templates);

  if (stats) {
    std::printf("\nitems showing:\n");
    for (int bit = 0; bit < kFeatures; ++bit)
      std::printf("  %-22s %7zu\n", kFeatureNames[bit], feature_counts[bit]);
  }
  if (!unlexed.empty()) {
    std::printf("\nfiles that do not lex (%zu):\n", unlexed.size());
    for (const std::string& u : unlexed)
      std::printf("%s\n", u.c_str());
  }
  if (!failures.empty()) {
    std::printf("\nfailures (%zu):\n", failures.size());
    // `max_failures` limits only this listing; with 0, just the count of the rest is printed.
    for (size_t i = 0; i < failures.size() && i < max_failures; ++i)
      std::printf("%s\n", failures[i].c_str());
    if (failures.size() > max_failures) {
      std::printf("... and %zu more\n", failures.size() - max_failures);
    }
  }
  if (!excluded.empty()) {
    std::printf("\nexcluded (%zu):\n", excluded.size());
    for (const std::string& x : excluded)
      std::printf("%s\n", x.c_str());
  }
  for (const Exclusion& e : exclusions) {
    // Reported for clean-up only; an unmet exclusion does not change the exit status.
    if (!e.used) std::printf("exclusion not met: %s:%u\n", e.suffix.c_str(), e.line);
  }

  // Written even when the round trip failed. Without `--sample-items` the count is 0 and the file
  // holds just its header.
  if (!sample_path.empty()) {
    if (!write_sample(sample_path, roots, candidates, sample_items)) {
      std::fprintf(stderr, "%s: cannot write\n", sample_path.c_str());
      return 2;
    }
  }
  bool ok = failures.empty() && unlexed.empty() && unreadable == 0;
  std::printf("\n%s\n", ok ? "corpus round trip: ok" : "corpus round trip: FAILED");
  return ok ? 0 : 1;
}
