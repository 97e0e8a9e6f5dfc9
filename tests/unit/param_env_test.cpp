// Lookups in the parameter environment and the name set through their name indexes, and
// dropping repeated names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "param_env.h"
#include "test_text.h"

namespace tw {
namespace {

// Fills parameter environments and name sets with short names, looks them up and compares the
// answers with what was added. `entry` builds one environment entry; its text is copied into the
// test arena because some callers pass temporaries, and an empty substitute means none. The
// substitute works as a label that shows which of several same-named entries a lookup returned.
// `words` and `spelled` turn a line of names into tokens and back for the test of
// `drop_repeated_names`.
EnvEntry entry(const char* name, bool raw, const char* substitute) {
  EnvEntry e;
  TextArena& text = testing_support::test_text();
  e.name = make_ident(text.copy(name), Span::call_site(), raw);
  if (*substitute != '\0') {
    e.has_substitute = true;
    e.substitute = make_ident(text.copy(substitute));
  }
  return e;
}

TEST(ParamEnvFind, Table) {
  struct Added {
    const char* name;
    bool raw;
    const char* substitute;  // "" for none; tells entries with the same name apart
  };
  struct Row {
    const char* what;
    std::vector<Added> added;
    const char* looked_up;
    bool raw;
    const char* found;  // the substitute of the entry found, "-" for none
  } rows[] = {
      {"empty", {}, "T", false, "-"},
      {"one", {{"T", false, "TS"}}, "T", false, "TS"},
      {"missing", {{"T", false, "TS"}}, "U", false, "-"},
      {"prefix is not a match", {{"TT", false, "TTS"}}, "T", false, "-"},
      {"reverse order",
       {{"D", false, "DS"}, {"C", false, "CS"}, {"B", false, "BS"}, {"A", false, "AS"}},
       "B",
       false,
       "BS"},
      {"first added of a repeated name",
       {{"T", false, "first"}, {"A", false, "AS"}, {"T", false, "second"}, {"T", false, "third"}},
       "T",
       false,
       "first"},
      {"raw is another name", {{"type", true, "RS"}, {"type", false, "PS"}}, "type", true, "RS"},
      {"plain beside raw", {{"type", true, "RS"}, {"type", false, "PS"}}, "type", false, "PS"},
      {"raw not found as plain", {{"type", true, "RS"}}, "type", false, "-"},
  };
  for (const Row& r : rows) {
    ParamEnv env;
    for (const Added& a : r.added)
      env.add(entry(a.name, a.raw, a.substitute));
    const EnvEntry* e = env.find(make_ident(r.looked_up, Span::call_site(), r.raw));
    std::string found = e == nullptr ? "-" : std::string(e->substitute.text.view());
    EXPECT_EQ(found, r.found) << r.what;
  }
}

// Short lists are searched in place, longer ones through a hash of the names: both see names
// added after a lookup, and tell a raw name from the plain one.
TEST(ParamEnvFind, AddingAfterALookupIsSeen) {
  for (size_t others : {1u, 30u}) {
    ParamEnv env;
    env.add(entry("B", false, "BS"));
    for (size_t i = 1; i < others; ++i)
      env.add(entry(("X" + std::to_string(i)).c_str(), false, "XS"));
    env.add(entry("type", true, "RS"));
    EXPECT_EQ(env.find(make_ident("A")), nullptr) << others;
    EXPECT_EQ(env.find(make_ident("type")), nullptr) << others;
    env.add(entry("A", false, "AS"));
    env.add(entry("type", false, "PS"));
    const EnvEntry* e = env.find(make_ident("A"));
    ASSERT_NE(e, nullptr) << others;
    EXPECT_EQ(e->substitute.text.view(), "AS");
    e = env.find(make_ident("type"));
    ASSERT_NE(e, nullptr) << others;
    EXPECT_EQ(e->substitute.text.view(), "PS");
    e = env.find(make_ident("type", Span::call_site(), true));
    ASSERT_NE(e, nullptr) << others;
    EXPECT_EQ(e->substitute.text.view(), "RS");
    EXPECT_EQ(env.entries()[0].name.text.view(), "B");  // the list keeps the order of adding
  }
}

// Many names in a scrambled order, repeated, over sizes that are not powers of two: every one is
// found, and a repeated name answers its first entry.
TEST(ParamEnvFind, ManyScrambledNames) {
  for (size_t n : {3u, 17u, 1000u, 10007u}) {
    ParamEnv env;
    std::vector<std::string> names;
    for (size_t i = 0; i < n; ++i)
      names.push_back("P" + std::to_string((i * 7919) % n));
    for (size_t i = 0; i < n; ++i)
      env.add(entry(names[i].c_str(), false, ("first" + std::to_string(i)).c_str()));
    for (size_t i = 0; i < n; i += 97)
      env.add(entry(names[i].c_str(), false, "again"));
    size_t wrong = 0;
    for (size_t i = 0; i < n; ++i) {
      const EnvEntry* e = env.find(make_ident(names[i]));
      if (e == nullptr || e->substitute.text.view() != "first" + std::to_string(i)) ++wrong;
    }
    EXPECT_EQ(wrong, 0u) << n;
    EXPECT_EQ(env.find(make_ident("P" + std::to_string(n))), nullptr) << n;
  }
}

// Names written as words; `r#x` is the raw identifier x.
TokenStream words(const std::string& text) {
  TokenStream out;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    std::string w = text.substr(i, end - i);
    bool raw = w.rfind("r#", 0) == 0;
    out.push_back(make_ident(testing_support::test_text().copy(raw ? w.substr(2) : w),
                             Span::call_site(), raw));
    // Steps over the space; after the last word this passes the end and stops the loop. Two spaces
    // in a row would give an empty name.
    i = end + 1;
  }
  return out;
}

std::string spelled(const TokenStream& names) {
  std::string out;
  for (const Token& t : names)
    out += (out.empty() ? "" : " ") + std::string(t.raw ? "r#" : "") + std::string(t.text.view());
  return out;
}

TEST(DropRepeatedNames, Table) {
  struct Row {
    const char* names;
    const char* kept;
  } rows[] = {
      {"", ""},
      {"A", "A"},
      {"A A A", "A"},
      {"C A C B A", "C A B"},
      {"r#A A r#A", "r#A A"},
      {"B A", "B A"},
      // Past the few names searched in place: through the hash.
      {"A B C D E F G H I J A K r#B B", "A B C D E F G H I J K r#B"},
  };
  for (const Row& r : rows) {
    TokenStream names = words(r.names);
    drop_repeated_names(&names);
    EXPECT_EQ(spelled(names), r.kept) << r.names;
  }
}

// Lookups between the inserts check that a sorted index is brought up to date; `B` lands between
// the `A` and `C` already there.
TEST(NameSetContains, InsertsBetweenLookups) {
  NameSet set;
  EXPECT_FALSE(set.contains(make_ident("A")));
  set.insert(make_ident("C"));
  set.insert(make_ident("A"));
  EXPECT_TRUE(set.contains(make_ident("A")));
  EXPECT_FALSE(set.contains(make_ident("B")));
  set.insert(make_ident("B"));
  EXPECT_TRUE(set.contains(make_ident("B")));
  EXPECT_TRUE(set.contains(make_ident("C")));
  EXPECT_FALSE(set.contains(make_ident("C", Span::call_site(), true)));
}

}  // namespace
}  // namespace tw
