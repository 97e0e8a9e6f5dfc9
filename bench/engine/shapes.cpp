// The benchmark's input shapes.
#include "shapes.h"

namespace tw::bench {

namespace {

// Field types of realistic mixed shapes, borrowing and not.
const char* kFieldTypes[] = {
    "&'a str", "u32",         "Option<&'a [u8]>", "Cow<'a, str>",
    "Vec<T>",  "(u8, &'a T)", "[u16; 4]",         "Inner<'a, T>",
};

}  // namespace

// Types repeat every eight fields, so f8 has the type of f0 and the text grows linearly with n.
std::string struct_with_fields(size_t n) {
  std::string s = "#[derive(Debug)]\npub struct Big<'a, T> {\n";
  for (size_t i = 0; i < n; ++i) {
    // The newline after the doc comment is needed: without it the field would become part of the
    // comment.
    s += "    /// field\n    pub f" + std::to_string(i) + ": " + kFieldTypes[i % 8] + ",\n";
  }
  return s + "}\n";
}

std::string enum_with_variants(size_t n) {
  std::string s = "pub enum Big<'a, T> {\n";
  for (size_t i = 0; i < n; ++i) {
    std::string v = "V";
    v += std::to_string(i);
    switch (i % 3) {
      case 0:
        s += "    " + v + ",\n";
        break;
      case 1:
        s += "    " + v + "(&'a str, T),\n";
        break;
      default:
        s += "    " + v + " { a: Cow<'a, [u8]>, #[tarnwick(clone)] b: String },\n";
        break;
    }
  }
  return s + "}\n";
}

std::string struct_with_params(size_t n) {
  // Parameters and fields grow in one loop but stay apart, because the whole parameter list must
  // precede the body.
  std::string params;
  std::string fields;
  for (size_t i = 0; i < n; ++i) {
    std::string p = "T";
    p += std::to_string(i);
    params += (i % 2 == 0 ? "#[tarnwick(may_borrow)] " : "") + p + ": Clone, ";
    fields += "    f" + std::to_string(i) + ": " + p + ",\n";
  }
  // Field r uses 'a whatever n is; the list's trailing comma is legal before the closing angle.
  return "struct Big<'a, " + params + "> {\n    r: &'a str,\n" + fields + "}\n";
}

std::string struct_with_type_size(size_t n) {
  // The comma after each element keeps n = 1 a tuple, `(&'a str, )`, rather than a parenthesized
  // type.
  std::string t = "(";
  for (size_t i = 0; i < n; ++i)
    t += std::string(kFieldTypes[i % 8]) + ", ";
  return "struct Big<'a, T> { f: " + t + ") }\n";
}

std::string struct_with_depth(size_t n) {
  // For n = 2 this builds `Option<Option<u8>>`, its closing angles adjacent.
  std::string t;
  for (size_t i = 0; i < n; ++i)
    t += "Option<";
  t += "u8";
  for (size_t i = 0; i < n; ++i)
    t += ">";
  return "struct Deep { f: " + t + " }\n";
}

}  // namespace tw::bench
