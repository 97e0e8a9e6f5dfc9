// The definition generator. Every production writes only what the Rust grammar accepts; where
// two valid pieces would read differently side by side (a cast before `<`, a block at the start
// of a statement, `>` glued to `==`) the generator parenthesizes or keeps them apart, as a
// person writing the code would have to.
#include "input_generator.h"

#include <string>
#include <string_view>
#include <vector>

namespace tw::fuzz {

uint32_t ByteSource::below(uint32_t n) {
  if (n <= 1 || pos_ >= size_) return 0;
  uint32_t v = data_[pos_++];
  if (n > 256 && pos_ < size_) v = v << 8 | data_[pos_++];
  return v % n;
}

namespace {

// Productions entered at once (a level of syntax takes two or three), and tokens written, past
// which every choice is the simplest form.
constexpr int kMaxNesting = 16;
constexpr size_t kMaxTokens = 3000;

// What the spacing pass needs to know about each token.
struct Extra {
  bool fixed = false;  // spacing already decided (inside an operator, a lifetime's apostrophe)
  std::string op;      // on an operator's last character: the whole operator
  // The character a following operator may start with and still be glued on, because the
  // compiler splits the pair (`>>` closing two lists, `&&` as two references, `<<` opening a
  // qualified path inside a list).
  char split = 0;
};

bool is_operator(std::string_view s) {
  static constexpr std::string_view kOps[] = {
      "::", "->", "=>", "==", "!=", "<=", ">=", "&&", "||", "+=", "-=",  "*=",  "/=",  "%=",
      "^=", "&=", "|=", "<<", ">>", "..", "<-", "//", "/*", "*/", "..=", "...", "<<=", ">>="};
  for (std::string_view op : kOps) {
    if (op == s) return true;
  }
  return false;
}

// Whether writing `next` directly after the operator `prev` would make another operator.
bool would_fuse(std::string_view prev, char next) {
  std::string two{prev.back(), next};
  if (is_operator(two)) return true;
  if (prev.size() >= 2) {
    std::string three{prev[prev.size() - 2], prev.back(), next};
    if (is_operator(three)) return true;
  }
  return false;
}

// How an expression begins, for the places where a block at the front changes the reading
// (statements, match arms).
struct Shape {
  bool block = false;    // the whole expression is block-like (`if`, `match`, `{}`, ...)
  bool leading = false;  // a block-like expression begins it, maybe after prefix operators
  bool macro = false;    // the whole expression is a macro invocation in braces: it ends a
                         // statement, but a match arm after it still needs its comma
};

// The shape of an expression that continues after `s` or puts operators before it: at the
// start of a statement the compiler stops after a block-like operand even under `*` or `..`.
Shape continued(Shape s) {
  return Shape{false, s.leading || s.block};
}

enum class Ctx : uint8_t {
  Normal,
  NoStruct,  // heads of `if`, `while`, `match`, `for`: no struct literal at the top
};

class Gen {
 public:
  Gen(ByteSource& s, TextArena& text, bool as_text) : s_(s), text_(text), as_text_(as_text) {}

  TokenStream run() {
    if (s_.one_in(16)) {
      transparent_group([&] { definition(); });
    } else {
      definition();
    }
    finish();
    return std::move(out_);
  }

 private:
  struct Nest {
    explicit Nest(Gen& g) : g_(g) { ++g_.depth_; }
    ~Nest() { --g_.depth_; }
    Nest(const Nest&) = delete;
    Nest& operator=(const Nest&) = delete;
    Gen& g_;
  };

  bool deep() const { return depth_ >= kMaxNesting || out_.size() >= kMaxTokens; }
  // A choice among `n` forms; only the simplest once deep enough.
  uint32_t pick(uint32_t n) { return deep() ? 0 : s_.below(n); }
  bool maybe(uint32_t n) { return !deep() && s_.one_in(n); }
  // A count of repetitions, small, zero once deep.
  uint32_t count(uint32_t max) { return deep() ? 0 : s_.below(max + 1); }

  // --- tokens ---
  void push(Token t) {
    out_.push_back(std::move(t));
    extra_.emplace_back();
  }
  void ident(std::string_view name, bool raw = false) {
    push(make_ident(text_.copy(name), Span::call_site(), raw));
  }
  void op(std::string_view chars, char split = 0) {
    for (size_t k = 0; k < chars.size(); ++k) {
      bool last = k + 1 == chars.size();
      push(make_punct(chars[k], last ? Spacing::Alone : Spacing::Joint));
      if (!last) {
        extra_.back().fixed = true;
      } else {
        extra_.back().op = std::string(chars);
        extra_.back().split = split;
      }
    }
  }
  void lit(std::string_view text) { push(make_literal(text_.copy(text))); }
  void lifetime(std::string_view name) {
    push(make_punct('\'', Spacing::Joint));
    extra_.back().fixed = true;
    ident(name);
  }
  template <class F>
  void group(Delim d, F&& body) {
    size_t g = open_group(out_, d);
    extra_.emplace_back();
    body();
    close_group(out_, g);
  }
  // A group without delimiters around one type, expression or pattern (`$t:ty`, `$e:expr`,
  // `$p:pat`): parentheses in text form.
  template <class F>
  void unit_group(F&& body) {
    group(as_text_ ? Delim::Paren : Delim::None, body);
  }
  // One around a visibility, an attribute's contents or a whole item: nothing in text form.
  template <class F>
  void transparent_group(F&& body) {
    if (as_text_) {
      body();
    } else {
      group(Delim::None, body);
    }
  }
  void close_angle() { op(">", '>'); }
  void open_angle() { op("<", '<'); }

  // The compiler's spacing: joint where a punctuation character was written directly before
  // another. Inside operators that is fixed; between them it is the writer's choice wherever
  // the two do not fuse into another operator.
  void finish() {
    std::vector<size_t> ends;
    for (size_t i = 0; i < out_.size(); ++i) {
      while (!ends.empty() && ends.back() == i)
        ends.pop_back();
      Token& t = out_[i];
      if (t.kind == TokenKind::Group) ends.push_back(tree_end(out_, i));
      if (t.kind == TokenKind::Punct && !extra_[i].fixed) {
        size_t limit = ends.empty() ? out_.size() : ends.back();
        bool joint = false;
        if (i + 1 < limit && out_[i + 1].kind == TokenKind::Punct) {
          if (may_glue(i)) joint = s_.below(2) == 1;
        } else if (i + 1 < limit && out_[i + 1].kind != TokenKind::Group) {
          // A macro may build `Punct::new('=', Joint)` before an identifier; it means the same.
          joint = s_.one_in(8);
        }
        t.spacing = joint ? Spacing::Joint : Spacing::Alone;
      }
      t.span = Span::host(static_cast<uint32_t>(i));
    }
  }

  bool may_glue(size_t i) const {
    const Extra& e = extra_[i];
    std::string_view prev = e.op.empty() ? std::string_view(&out_[i].punct, 1) : e.op;
    // The operator that starts at i + 1.
    size_t j = i + 1;
    while (j < out_.size() && extra_[j].fixed)
      ++j;
    std::string_view next = j < out_.size() && !extra_[j].op.empty()
                                ? std::string_view(extra_[j].op)
                                : std::string_view();
    char c = out_[i + 1].punct;
    // The compiler glues joint characters into its longest operator and splits only the first
    // one: `>` then `>>` would leave the shift in pieces.
    if (e.split == '>') {
      if (next == ">" || next == "=" || next == ">=") return true;
    } else if (e.split != 0 && c == e.split) {
      return true;
    }
    if (c == '\'') return true;
    return !would_fuse(prev, c);
  }

  // --- names ---
  void type_name() {
    // `union` and `default` are keywords only in some places, and fine as names.
    static constexpr std::string_view kNames[] = {"S",  "Foo",  "Wrapper", "Über",
                                                  "Ty", "Node", "union",   "default"};
    if (s_.one_in(8)) {
      ident("Foo", true);
      return;
    }
    ident(kNames[s_.below(8)]);
  }
  void value_name() {
    static constexpr std::string_view kNames[] = {"x", "y", "value", "n", "_unused", "öl", "it"};
    if (s_.one_in(10)) {
      static constexpr std::string_view kRaw[] = {"type", "match", "fn", "r#async", "loop"};
      std::string_view k = kRaw[s_.below(5)];
      ident(k == "r#async" ? "async" : k, true);
      return;
    }
    ident(kNames[s_.below(7)]);
  }
  void field_name(uint32_t index) {
    if (s_.one_in(10)) {
      static constexpr std::string_view kRaw[] = {"type", "struct", "impl", "where"};
      ident(kRaw[s_.below(4)], true);
      return;
    }
    std::string name(1, 'f');
    name += std::to_string(index);
    ident(name);
  }
  // A type to refer to: a declared parameter or a well-known one.
  void simple_type() {
    if (!params_.empty() && s_.below(3) != 0) {
      ident(params_[s_.below(static_cast<uint32_t>(params_.size()))]);
      return;
    }
    static constexpr std::string_view kTypes[] = {"u8",   "u32", "i64",    "usize", "bool",
                                                  "char", "str", "String", "Self",  "f64"};
    ident(kTypes[s_.below(10)]);
  }
  void some_lifetime() {
    if (!lifetimes_.empty() && s_.below(3) != 0) {
      lifetime(lifetimes_[s_.below(static_cast<uint32_t>(lifetimes_.size()))]);
      return;
    }
    lifetime(s_.below(2) ? "static" : "_");
  }

  // --- literals ---
  void int_literal() {
    static constexpr std::string_view kInts[] = {
        "0", "1", "42", "7u8", "0xff", "0b1010", "0o17", "1_000_000", "3usize", "255_u8", "1i128"};
    lit(kInts[s_.below(11)]);
  }
  void literal() {
    static constexpr std::string_view kLits[] = {"1.5",
                                                 "2e10",
                                                 "0.5f32",
                                                 "1f64",
                                                 "\"text\"",
                                                 "\"esc\\\"aped\\n\"",
                                                 "\"\\u{1F600}\"",
                                                 "r\"raw\"",
                                                 "r#\"ra\"w\"#",
                                                 "b\"bytes\"",
                                                 "br\"rb\"",
                                                 "c\"cstr\"",
                                                 "'c'",
                                                 "'\\n'",
                                                 "'\\u{e9}'",
                                                 "b'x'",
                                                 "\"é\"",
                                                 "cr\"c\""};
    if (s_.below(2) == 0) {
      int_literal();
      return;
    }
    lit(kLits[s_.below(18)]);
  }

  // --- arbitrary token trees (attribute arguments, macro bodies) ---
  void token_trees(uint32_t max) {
    uint32_t n = count(max);
    for (uint32_t i = 0; i < n; ++i)
      token_tree();
  }
  void token_tree() {
    Nest nest(*this);
    static constexpr std::string_view kPuncts = "~!@#$%^&*-+=|;:,.<>/?";
    switch (pick(8)) {
      case 0:
        value_name();
        return;
      case 1:
        op(std::string_view(&kPuncts[s_.below(21)], 1));
        return;
      case 2:
        literal();
        return;
      case 3:
        some_lifetime();
        return;
      case 4:
        group(Delim::Paren, [&] { token_trees(4); });
        return;
      case 5:
        group(Delim::Bracket, [&] { token_trees(4); });
        return;
      case 6:
        group(Delim::Brace, [&] { token_trees(4); });
        return;
      default:
        transparent_group([&] { token_trees(3); });
        return;
    }
  }
  // The body of a macro invocation: any delimiter, anything inside.
  void macro_body(bool brace_ok) {
    uint32_t d = s_.below(brace_ok ? 3 : 2);
    Delim delim = d == 0 ? Delim::Paren : d == 1 ? Delim::Bracket : Delim::Brace;
    group(delim, [&] { token_trees(5); });
  }
  void macro_path() {
    static constexpr std::string_view kMacros[] = {"m", "vec", "concat", "stringify", "ty"};
    if (s_.one_in(4)) {
      op("::");
      ident("core");
      op("::");
    }
    ident(kMacros[s_.below(5)]);
    op("!");
  }

  // --- attributes and visibility ---
  void outer_attrs(bool on_param) {
    uint32_t n = count(2);
    for (uint32_t i = 0; i < n; ++i)
      attr(on_param);
  }
  void attr(bool on_param) {
    op("#");
    group(Delim::Bracket, [&] { meta(on_param); });
  }
  void meta(bool on_param) {
    Nest nest(*this);
    switch (pick(9)) {
      case 0:
        ident(s_.below(2) ? "inline" : "non_exhaustive");
        return;
      case 1:
        ident("doc");
        op("=");
        lit("\" a doc line\"");
        return;
      case 2:
        ident("tarnwick");
        group(Delim::Paren, [&] {
          if (on_param || s_.below(2) == 0) {
            ident(s_.below(2) ? "may_borrow" : "clone");
            return;
          }
          ident("may_borrow");
          group(Delim::Paren, [&] {
            uint32_t n = count(3);
            for (uint32_t i = 0; i < n; ++i) {
              if (i > 0) op(",");
              simple_type();
            }
            if (n > 0 && s_.one_in(3)) op(",");
          });
        });
        return;
      case 3:
        ident("cfg");
        group(Delim::Paren, [&] {
          ident("feature");
          op("=");
          lit("\"x\"");
        });
        return;
      case 4:
        // A path of any words, keywords included, then any delimited arguments.
        if (s_.below(2)) {
          ident("serde");
        } else {
          ident("type", true);
        }
        if (s_.below(2)) {
          op("::");
          ident(s_.below(2) ? "rename" : "default");
        }
        macro_body(true);
        return;
      case 5:
        ident("path");
        op("=");
        expr(Ctx::Normal);
        return;
      case 6:
        ident("allow");
        group(Delim::Paren, [&] {
          ident("dead_code");
          op(",");
          ident("clippy");
          op("::");
          ident("all");
        });
        return;
      case 7:
        ident("cfg_attr");
        group(Delim::Paren, [&] {
          ident("test");
          op(",");
          meta(on_param);
        });
        return;
      default:
        // `#[$m]` from a declarative macro.
        transparent_group([&] { meta(on_param); });
        return;
    }
  }

  void visibility() {
    Nest nest(*this);
    switch (pick(8)) {
      case 0:
        return;
      case 1:
      case 2:
        ident("pub");
        return;
      case 3:
        ident("pub");
        group(Delim::Paren, [&] { ident("crate"); });
        return;
      case 4:
        ident("pub");
        group(Delim::Paren, [&] { ident(s_.below(2) ? "self" : "super"); });
        return;
      case 5:
        ident("pub");
        group(Delim::Paren, [&] {
          ident("in");
          ident(s_.below(2) ? "crate" : "super");
          op("::");
          ident("a");
        });
        return;
      case 6:
        // `$vis` that matched nothing.
        transparent_group([] {});
        return;
      default:
        transparent_group([&] { visibility(); });
        return;
    }
  }

  // --- paths ---
  void path_start() {
    switch (s_.below(5)) {
      case 0:
        op("::");
        ident("std");
        break;
      case 1:
        ident("crate");
        break;
      case 2:
        ident("self");
        break;
      case 3:
        ident("super");
        break;
      default:
        ident("std");
        break;
    }
  }
  // A path to a type or trait, with generic arguments on its last segment.
  void type_path(bool args_ok) {
    if (maybe(3)) {
      path_start();
      op("::");
      ident(s_.below(2) ? "collections" : "marker");
      op("::");
    }
    static constexpr std::string_view kNames[] = {"Vec", "Option",      "Box",    "HashMap",
                                                  "Cow", "PhantomData", "Result", "Cell"};
    ident(kNames[s_.below(8)]);
    if (args_ok && pick(3) != 0) generic_args(false);
  }
  // `<` args `>`; with `turbofish` preceded by `::`.
  void generic_args(bool turbofish) {
    Nest nest(*this);
    if (turbofish) op("::");
    open_angle();
    uint32_t n_lt = count(1);
    uint32_t n = count(3);
    bool first = true;
    auto sep = [&] {
      if (!first) op(",");
      first = false;
    };
    for (uint32_t i = 0; i < n_lt; ++i) {
      sep();
      some_lifetime();
    }
    for (uint32_t i = 0; i < n; ++i) {
      sep();
      generic_arg();
    }
    if (!first && s_.one_in(4)) op(",");
    close_angle();
  }
  void generic_arg() {
    switch (pick(6)) {
      case 0:
      case 1:
        type(true);
        return;
      case 2:
        const_arg();
        return;
      case 3:
        ident(s_.below(2) ? "Item" : "Output");
        op("=");
        type(true);
        return;
      case 4:
        ident("Item");
        op(":");
        bounds(false);
        return;
      default:
        // A generic associated type's binding.
        ident("Assoc");
        generic_args(false);
        op("=");
        type(true);
        return;
    }
  }
  // A const argument: a literal, a negated literal, a block, or a name.
  void const_arg() {
    switch (s_.below(5)) {
      case 0:
        int_literal();
        return;
      case 1:
        op("-");
        int_literal();
        return;
      case 2:
        block();
        return;
      case 3:
        ident(consts_.empty() ? "N" : consts_[s_.below(static_cast<uint32_t>(consts_.size()))]);
        return;
      default:
        ident(s_.below(2) ? "true" : "false");
        return;
    }
  }

  // --- types ---
  // `bounds_ok`: a `+` list may follow (`dyn A + B`); not after `&`, `*const`, `as`, `->`.
  void type(bool bounds_ok) {
    Nest nest(*this);
    switch (pick(19)) {
      case 0:
      case 1:
        simple_type();
        return;
      case 2:
        type_path(true);
        return;
      case 3:
        op("&", '&');
        if (s_.below(2)) some_lifetime();
        if (s_.below(3) == 0) ident("mut");
        type(false);
        return;
      case 4:
        op("*");
        ident(s_.below(2) ? "const" : "mut");
        type(false);
        return;
      case 5:
        group(Delim::Bracket, [&] {
          type(true);
          op(";");
          expr(Ctx::Normal);
        });
        return;
      case 6:
        group(Delim::Bracket, [&] { type(true); });
        return;
      case 7:
        group(Delim::Paren, [&] {
          uint32_t n = count(3);
          for (uint32_t i = 0; i < n; ++i) {
            if (i > 0) op(",");
            type(true);
          }
          if (n == 1 || (n > 1 && s_.one_in(3))) op(",");
        });
        return;
      case 8:
        bare_fn();
        return;
      case 9:
        trait_object(bounds_ok, true);
        return;
      case 10:
        trait_object(bounds_ok, false);
        return;
      case 11:
        op("!");
        return;
      case 12:
        ident("_");
        return;
      case 13:
        group(Delim::Paren, [&] { type(true); });
        return;
      case 14:
        macro_path();
        macro_body(true);
        return;
      case 15:
        qualified_path(false);
        return;
      case 16:
        // `$t:ty` from a declarative macro: one unit, bounds and all.
        unit_group([&] { type(true); });
        return;
      case 17:
        // A trait object without `dyn`, as older editions write it (`Box<Error + Send>`).
        if (bounds_ok) {
          type_path(true);
          op("+");
          bounds(false);
          return;
        }
        [[fallthrough]];
      default:
        ident("Self");
        op("::");
        ident("Assoc");
        return;
    }
  }
  // `<T as Trait>::Name`, `<T>::Name`, `<<A as B>::C as D>::E`.
  // `turbofish`: in an expression or a pattern, where arguments after it need `::`.
  void qualified_path(bool turbofish) {
    Nest nest(*this);
    open_angle();
    // Parenthesized when it has several bounds: a trailing `+` cannot come before `as`.
    type(false);
    if (s_.below(3) != 0) {
      ident("as");
      type_path(true);
    }
    close_angle();
    op("::");
    ident(s_.below(2) ? "Assoc" : "Output");
    if (maybe(4)) generic_args(turbofish);
  }
  // `dyn Bounds` or `impl Bounds`; parenthesized where a single bound is required but several
  // are written.
  void trait_object(bool bounds_ok, bool dyn) {
    bool several = s_.below(2) == 1;
    auto body = [&] {
      ident(dyn ? "dyn" : "impl");
      if (several) {
        bounds(!dyn);
      } else {
        trait_bound(false, true);
      }
    };
    if (several && !bounds_ok) {
      group(Delim::Paren, body);
    } else {
      body();
    }
  }
  void bare_fn() {
    Nest nest(*this);
    if (maybe(3)) for_lifetimes();
    if (s_.one_in(3)) ident("unsafe");
    bool c_abi = false;
    if (s_.one_in(3)) {
      ident("extern");
      c_abi = s_.below(2) == 1;
      if (c_abi || s_.below(2)) lit("\"C\"");
    }
    ident("fn");
    group(Delim::Paren, [&] {
      uint32_t n = count(3);
      for (uint32_t i = 0; i < n; ++i) {
        if (i > 0) op(",");
        outer_attrs(true);
        if (s_.below(3) == 0) {
          if (s_.below(2)) {
            value_name();
          } else {
            ident("_");
          }
          op(":");
        }
        type(true);
      }
      if (c_abi && s_.one_in(3)) {
        if (n > 0) op(",");
        op("...");
      }
    });
    if (s_.below(2)) {
      op("->");
      type(false);
    }
  }
  void for_lifetimes() {
    ident("for");
    open_angle();
    lifetime("x");
    if (s_.below(2)) {
      op(",");
      lifetime("y");
    }
    close_angle();
  }

  // --- bounds and generics ---
  // `impl_trait`: `use<..>` capture lists are allowed.
  void bounds(bool impl_trait) {
    Nest nest(*this);
    uint32_t n = 1 + count(2);
    bool trailing = s_.one_in(6);
    for (uint32_t i = 0; i < n; ++i) {
      if (i > 0) op("+");
      // `Fn() -> T + B` is ambiguous; such a bound is last or in parentheses.
      bool more = i + 1 < n || trailing;
      switch (pick(impl_trait ? 5 : 4)) {
        case 0:
        case 1:
          trait_bound(true, !more);
          break;
        case 2:
          some_lifetime();
          break;
        case 3:
          group(Delim::Paren, [&] { trait_bound(false, true); });
          break;
        default:
          // The compiler does not split a glued `>>` or `>=` after a capture list.
          ident("use");
          op("<");
          if (!lifetimes_.empty()) lifetime(lifetimes_[0]);
          op(">");
          break;
      }
    }
    if (trailing) op("+");
  }
  // `maybe_ok`: `?Sized` may stand here; `arrow_ok`: `Fn(..) -> T` may.
  void trait_bound(bool maybe_ok, bool arrow_ok) {
    Nest nest(*this);
    switch (pick(6)) {
      case 0:
        ident(s_.below(2) ? "Clone" : "Copy");
        return;
      case 1:
        if (maybe_ok) {
          op("?");
          ident("Sized");
        } else {
          ident("Send");
        }
        return;
      case 2:
        for_lifetimes();
        ident(s_.below(2) ? "Fn" : "FnMut");
        fn_sugar(arrow_ok);
        return;
      case 3:
        ident(s_.below(2) ? "Fn" : "FnOnce");
        fn_sugar(arrow_ok);
        return;
      case 4:
        ident("Iterator");
        open_angle();
        ident("Item");
        op("=");
        type(true);
        close_angle();
        return;
      default:
        type_path(true);
        return;
    }
  }
  // `(A, B) -> C` after `Fn`.
  void fn_sugar(bool arrow_ok) {
    group(Delim::Paren, [&] {
      uint32_t n = count(2);
      for (uint32_t i = 0; i < n; ++i) {
        if (i > 0) op(",");
        type(true);
      }
    });
    if (arrow_ok && s_.below(2)) {
      op("->");
      type(false);
    }
  }

  void generics() {
    Nest nest(*this);
    open_angle();
    bool first = true;
    auto sep = [&] {
      if (!first) op(",");
      first = false;
    };
    // One lifetime mostly: the derive refuses more, and that answer is checked too.
    uint32_t n_lt = s_.below(8) == 0 ? 2 : s_.below(2);
    static constexpr std::string_view kLifetimes[] = {"a", "b"};
    for (uint32_t i = 0; i < n_lt; ++i) {
      sep();
      outer_attrs(true);
      lifetime(kLifetimes[i]);
      if (i > 0 && s_.below(2)) {
        op(":");
        lifetime("a");
        if (s_.below(2)) {
          op("+");
          lifetime("static");
        }
      }
      lifetimes_.emplace_back(kLifetimes[i]);
    }
    static constexpr std::string_view kParams[] = {"T", "U", "V", "W"};
    static constexpr std::string_view kConsts[] = {"N", "M", "K", "L"};
    uint32_t n = count(4);
    bool defaults = false;
    for (uint32_t i = 0; i < n; ++i) {
      sep();
      outer_attrs(true);
      defaults = defaults || s_.one_in(4);
      if (s_.below(3) == 0) {
        ident("const");
        ident(kConsts[i]);
        op(":");
        static constexpr std::string_view kTypes[] = {"usize", "u8", "bool", "char", "i32"};
        ident(kTypes[s_.below(5)]);
        if (defaults) {
          op("=");
          const_arg();
        }
        consts_.emplace_back(kConsts[i]);
      } else {
        ident(kParams[i]);
        if (s_.below(2)) {
          op(":");
          if (s_.below(5) != 0) bounds(false);
        }
        if (defaults) {
          op("=");
          type(true);
        }
        params_.emplace_back(kParams[i]);
      }
    }
    if (!first && s_.one_in(3)) op(",");
    close_angle();
  }

  void where_clause() {
    Nest nest(*this);
    ident("where");
    uint32_t n = count(3);
    for (uint32_t i = 0; i < n; ++i) {
      if (i > 0) op(",");
      switch (pick(4)) {
        case 0:
          simple_type();
          op(":");
          bounds(false);
          break;
        case 1:
          if (!lifetimes_.empty()) {
            lifetime(lifetimes_[0]);
            op(":");
            lifetime("static");
            break;
          }
          [[fallthrough]];
        case 2:
          for_lifetimes();
          op("&", '&');
          lifetime("x");
          simple_type();
          op(":");
          bounds(false);
          break;
        default: {
          // `where <` would open generic parameters, and `fn(): B` reads the colon as a
          // misspelt arrow; parentheses avoid both.
          size_t at = out_.size();
          type(true);
          bool wrap = i == 0 && out_[at].is_punct('<');
          for (size_t k = at; k < out_.size(); k = tree_end(out_, k))
            wrap = wrap || out_[k].is_ident("fn");
          if (wrap) wrap_from(at, Delim::Paren);
          op(":");
          if (s_.below(4) != 0) bounds(false);
          break;
        }
      }
    }
    if (n > 0 && s_.below(2)) op(",");
  }

  // --- the definition ---
  void definition() {
    outer_attrs(false);
    visibility();
    uint32_t kind = s_.below(7);  // mostly structs and enums
    bool is_enum = kind >= 4 && kind < 6;
    bool is_union = kind == 6;
    ident(is_enum ? "enum" : is_union ? "union" : "struct");
    type_name();
    if (s_.below(2)) generics();
    if (is_enum) {
      if (maybe(4)) where_clause();
      group(Delim::Brace, [&] {
        uint32_t n = count(4);
        for (uint32_t i = 0; i < n; ++i) {
          if (i > 0) op(",");
          variant(i);
        }
        if (n > 0 && s_.below(2)) op(",");
      });
      return;
    }
    if (is_union) {
      if (maybe(4)) where_clause();
      named_fields();
      return;
    }
    switch (s_.below(3)) {
      case 0:
        if (maybe(4)) where_clause();
        named_fields();
        return;
      case 1:
        tuple_fields();
        if (maybe(4)) where_clause();
        op(";");
        return;
      default:
        if (maybe(4)) where_clause();
        op(";");
        return;
    }
  }
  void named_fields() {
    group(Delim::Brace, [&] {
      uint32_t n = count(5);
      for (uint32_t i = 0; i < n; ++i) {
        if (i > 0) op(",");
        outer_attrs(false);
        visibility();
        field_name(i);
        op(":");
        type(true);
      }
      if (n > 0 && s_.below(2)) op(",");
    });
  }
  void tuple_fields() {
    group(Delim::Paren, [&] {
      uint32_t n = count(4);
      for (uint32_t i = 0; i < n; ++i) {
        if (i > 0) op(",");
        outer_attrs(false);
        visibility();
        type(true);
      }
      if (n > 0 && s_.below(2)) op(",");
    });
  }
  void variant(uint32_t index) {
    outer_attrs(false);
    if (s_.one_in(8)) visibility();
    static constexpr std::string_view kNames[] = {"A", "B", "C", "D", "E"};
    if (s_.one_in(8)) {
      ident("Variant" + std::to_string(index), s_.below(2) == 1);
    } else {
      ident(kNames[index % 5]);
    }
    switch (pick(3)) {
      case 0:
        break;
      case 1:
        tuple_fields();
        break;
      default:
        named_fields();
        break;
    }
    if (s_.one_in(4)) {
      op("=");
      expr(Ctx::Normal);
    }
  }

  // --- expressions ---
  // A full expression: an operator chain, a comparison, an assignment, a range, a cast, a
  // closure or a jump, or one operand alone.
  Shape expr(Ctx ctx) {
    Nest nest(*this);
    switch (pick(12)) {
      case 0:
      case 1:
      case 2:
        return operand(ctx);
      case 3:
      case 4: {
        static constexpr std::string_view kOps[] = {"+", "-", "*",  "/",  "%",  "&",
                                                    "|", "^", "<<", ">>", "&&", "||"};
        Shape s = operand(ctx);
        uint32_t n = 1 + count(3);
        for (uint32_t i = 0; i < n; ++i) {
          op(kOps[s_.below(12)]);
          right_operand(ctx);
        }
        return Shape{false, s.leading || s.block};
      }
      case 5: {
        static constexpr std::string_view kCmp[] = {"==", "!=", "<", ">", "<=", ">="};
        Shape s = operand(ctx);
        op(kCmp[s_.below(6)]);
        right_operand(ctx);
        return Shape{false, s.leading || s.block};
      }
      case 6: {
        static constexpr std::string_view kAssign[] = {"=", "+=", "-=", "*=", "<<=", "|="};
        Shape s = operand(ctx);
        op(kAssign[s_.below(6)]);
        right_operand(ctx);
        return Shape{false, s.leading || s.block};
      }
      case 7: {
        if (ctx == Ctx::NoStruct) return operand(ctx);
        Shape s;
        bool start = s_.below(3) != 0;
        if (start) s = operand(ctx);
        bool inclusive = s_.below(3) == 0;
        op(inclusive ? "..=" : "..");
        Shape end;
        if (inclusive || s_.below(2)) end = operand(ctx);
        // The compiler reads the end with the statement's restrictions too.
        return Shape{false, s.leading || s.block || end.leading || end.block};
      }
      case 8: {
        Shape s = operand(ctx);
        ident("as");
        type(false);
        return Shape{false, s.leading || s.block};
      }
      case 9:
        if (ctx == Ctx::NoStruct) return operand(ctx);
        return closure();
      case 10:
        if (ctx == Ctx::NoStruct) return operand(ctx);
        switch (s_.below(4)) {
          case 0:
            ident("return");
            return s_.below(2) ? continued(expr(ctx)) : Shape{};
          case 1: {
            ident("break");
            if (s_.below(2)) lifetime("l");
            if (s_.below(2) == 0) return Shape{};
            // A value that begins with a label would read as the break's own label.
            size_t at = out_.size();
            Shape value = expr(ctx);
            if (out_[at].is_punct('\'')) {
              wrap_from(at, Delim::Paren);
              return Shape{};
            }
            return continued(value);
          }
          case 2:
            ident("continue");
            return Shape{};
          default:
            ident("yield");
            return s_.below(2) ? continued(expr(ctx)) : Shape{};
        }
      default:
        return invisible_expr();
    }
  }

  // `$e:expr`, whatever it holds, is one operand. At the start of a statement or an arm the
  // compiler still sees what is inside: a block there ends the statement.
  Shape invisible_expr() {
    Shape inner;
    unit_group([&] { inner = expr(Ctx::Normal); });
    return inner;
  }

  // The operand after a binary operator. `a::<T> >> ::b` reads to the compiler as angle
  // brackets left unmatched, so one that begins with `::` is parenthesized.
  void right_operand(Ctx ctx) {
    size_t at = out_.size();
    operand(ctx);
    if (out_[at].is_punct(':')) wrap_from(at, Delim::Paren);
  }

  // An operand of a binary operator: a unary or postfix expression, or a full expression in
  // parentheses.
  Shape operand(Ctx ctx) {
    Nest nest(*this);
    switch (pick(8)) {
      case 0:
      case 1:
      case 2:
        return postfix(ctx);
      case 3:
        op(s_.below(2) ? "-" : "!");
        return continued(postfix(ctx));
      case 4:
        op("*");
        return continued(postfix(ctx));
      case 5:
        op("&", '&');
        if (s_.below(3) == 0) {
          ident("mut");
        } else if (s_.one_in(4)) {
          ident("raw");
          ident(s_.below(2) ? "const" : "mut");
        }
        return continued(postfix(ctx));
      case 6:
        group(Delim::Paren, [&] { expr(Ctx::Normal); });
        return Shape{};
      default:
        return invisible_expr();
    }
  }

  Shape postfix(Ctx ctx) {
    Shape s = primary(ctx);
    uint32_t n = count(2);
    for (uint32_t i = 0; i < n; ++i) {
      switch (s_.below(7)) {
        case 0:
          op(".");
          value_name();
          break;
        case 1:
          op(".");
          lit(s_.below(2) ? "0" : "1");
          break;
        case 2:
          op(".");
          ident(s_.below(2) ? "len" : "map");
          if (s_.below(3) == 0) generic_args(true);
          call_args();
          break;
        case 3:
          call_args();
          break;
        case 4:
          group(Delim::Bracket, [&] { expr(Ctx::Normal); });
          break;
        case 5:
          op("?");
          break;
        default:
          // Nothing may follow directly: `.await()` is an error.
          op(".");
          ident("await");
          return Shape{false, s.leading || s.block};
      }
      s = Shape{false, s.leading || s.block};
    }
    return s;
  }

  void call_args() {
    group(Delim::Paren, [&] {
      uint32_t n = count(3);
      for (uint32_t i = 0; i < n; ++i) {
        if (i > 0) op(",");
        expr(Ctx::Normal);
      }
      if (n > 0 && s_.one_in(4)) op(",");
    });
  }

  Shape primary(Ctx ctx) {
    Nest nest(*this);
    switch (pick(17)) {
      case 0:
        literal();
        return Shape{};
      case 1:
        expr_path();
        return Shape{};
      case 2:
        if (consts_.empty()) {
          ident(s_.below(2) ? "true" : "false");
        } else {
          ident(consts_[s_.below(static_cast<uint32_t>(consts_.size()))]);
        }
        return Shape{};
      case 3:
        group(Delim::Paren, [&] {
          uint32_t n = count(3);
          for (uint32_t i = 0; i < n; ++i) {
            if (i > 0) op(",");
            expr(Ctx::Normal);
          }
          if (n == 1 || (n > 1 && s_.one_in(3))) op(",");
        });
        return Shape{};
      case 4:
        group(Delim::Bracket, [&] {
          if (s_.below(2)) {
            expr(Ctx::Normal);
            op(";");
            expr(Ctx::Normal);
            return;
          }
          uint32_t n = count(3);
          for (uint32_t i = 0; i < n; ++i) {
            if (i > 0) op(",");
            expr(Ctx::Normal);
          }
        });
        return Shape{};
      case 5:
        return block_expr();
      case 6:
        if_expr();
        return Shape{true, true};
      case 7:
        match_expr();
        return Shape{true, true};
      case 8:
        loop_expr();
        return Shape{true, true};
      case 9:
        if (ctx == Ctx::NoStruct) {
          group(Delim::Paren, [&] { struct_literal(); });
        } else {
          struct_literal();
        }
        return Shape{};
      case 10: {
        macro_path();
        bool brace = s_.below(4) == 0;
        if (brace) {
          group(Delim::Brace, [&] { token_trees(4); });
        } else {
          macro_body(false);
        }
        return Shape{brace, brace, brace};
      }
      case 11:
        qualified_path(true);
        return Shape{};
      case 12:
        ident("Self");
        if (s_.below(2)) {
          op("::");
          ident("X");
        }
        return Shape{};
      case 13:
        int_literal();
        return Shape{};
      case 14:
        // A label on a block: `'l: { .. }`.
        lifetime("l");
        op(":");
        block();
        return Shape{true, true};
      case 15:
        ident("const");
        block();
        return Shape{true, true};
      default:
        ident("unsafe");
        block();
        return Shape{true, true};
    }
  }

  void expr_path() {
    if (s_.below(3) == 0) {
      path_start();
      op("::");
    }
    static constexpr std::string_view kNames[] = {"f", "x", "CONST", "size_of", "Vec"};
    ident(kNames[s_.below(5)]);
    if (maybe(3)) generic_args(true);
    if (s_.below(3) == 0) {
      op("::");
      ident(s_.below(2) ? "new" : "MAX");
    }
  }

  void struct_literal() {
    Nest nest(*this);
    if (s_.below(2)) {
      ident("Self");
    } else {
      expr_path();
    }
    group(Delim::Brace, [&] {
      uint32_t n = count(3);
      for (uint32_t i = 0; i < n; ++i) {
        if (i > 0) op(",");
        if (s_.one_in(6)) attr(false);
        if (s_.below(3) == 0) {
          lit(std::to_string(i));
          op(":");
          expr(Ctx::Normal);
        } else {
          field_name(i);
          if (s_.below(2)) {
            op(":");
            expr(Ctx::Normal);
          }
        }
      }
      if (s_.below(3) == 0) {
        if (n > 0) op(",");
        op("..");
        if (s_.below(2)) expr(Ctx::Normal);
      } else if (n > 0 && s_.below(2)) {
        op(",");
      }
    });
  }

  Shape closure() {
    Nest nest(*this);
    if (s_.one_in(4)) ident("move");
    uint32_t n = count(2);
    if (n == 0 && s_.below(2)) {
      op("||");
    } else {
      op("|");
      for (uint32_t i = 0; i < n; ++i) {
        if (i > 0) op(",");
        pattern(false);
        if (s_.below(2)) {
          op(":");
          type(true);
        }
      }
      op("|");
    }
    if (s_.below(3) == 0) {
      op("->");
      type(false);
      block();
      return Shape{};
    }
    return continued(expr(Ctx::Normal));
  }

  // The expression of a statement or match arm: parenthesized when it begins with a block-like
  // expression but does not end there, which would end the statement early.
  // Likewise when it begins with a macro invocation and goes on: the compiler reads on from
  // such a statement under the restrictions of the context outside the block (no struct
  // literal in an `if` head).
  Shape statement_expr() {
    size_t at = out_.size();
    Shape s = expr(Ctx::Normal);
    bool wrap = (s.leading && !s.block) || (starts_with_macro(at) && !s.macro);
    if (wrap) wrap_from(at, Delim::Paren);
    return wrap ? Shape{} : s;
  }
  // Whether the tokens from `at` begin with `path!`.
  bool starts_with_macro(size_t at) const {
    size_t k = at;
    while (k < out_.size() && (out_[k].kind == TokenKind::Ident || out_[k].is_punct(':')))
      ++k;
    return k > at && k < out_.size() && out_[k].is_punct('!') &&
           out_[k - 1].kind == TokenKind::Ident;
  }
  // Puts everything written since `at` into a new group.
  void wrap_from(size_t at, Delim d) {
    Token g;
    g.kind = TokenKind::Group;
    g.delim = d;
    g.group_len = static_cast<uint32_t>(out_.size() - at);
    out_.insert(out_.begin() + static_cast<std::ptrdiff_t>(at), g);
    extra_.insert(extra_.begin() + static_cast<std::ptrdiff_t>(at), Extra{});
  }

  // `inner_ok`: inner attributes may open it (a plain block expression, not the body of an
  // `if`, a loop or a closure).
  void block(bool inner_ok = false) {
    Nest nest(*this);
    group(Delim::Brace, [&] {
      if (inner_ok && s_.one_in(8)) {
        op("#");
        op("!");
        group(Delim::Bracket, [&] {
          ident("allow");
          group(Delim::Paren, [&] { ident("unused"); });
        });
      }
      uint32_t n = count(3);
      for (uint32_t i = 0; i < n; ++i)
        statement();
      if (s_.below(2)) statement_expr();
    });
  }
  // An `async` block is an ordinary operand: at the start of a statement it does not end it.
  Shape block_expr() {
    if (s_.one_in(4)) {
      ident("async");
      if (s_.below(2)) ident("move");
      block();
      return Shape{};
    }
    block(true);
    return Shape{true, true};
  }

  void statement() {
    Nest nest(*this);
    switch (pick(6)) {
      case 0:
        op(";");
        return;
      case 1:
      case 2: {
        if (s_.one_in(5)) attr(false);
        ident("let");
        pattern(false);
        if (s_.below(2)) {
          op(":");
          type(true);
        }
        if (s_.below(4) != 0) {
          op("=");
          if (s_.one_in(4)) {
            // `let .. else`: the initializer may not end with a brace.
            group(Delim::Paren, [&] { expr(Ctx::Normal); });
            ident("else");
            block();
          } else {
            expr(Ctx::Normal);
          }
        }
        op(";");
        return;
      }
      case 3: {
        Shape s = statement_expr();
        if (!s.block || s_.below(2)) op(";");
        return;
      }
      case 4:
        item();
        return;
      default:
        macro_path();
        if (s_.below(2)) {
          group(Delim::Brace, [&] { token_trees(3); });
        } else {
          macro_body(false);
          op(";");
        }
        return;
    }
  }

  void item() {
    Nest nest(*this);
    if (s_.one_in(4)) attr(false);
    switch (pick(8)) {
      case 0:
        ident("const");
        ident("C");
        op(":");
        type(true);
        op("=");
        expr(Ctx::Normal);
        op(";");
        return;
      case 1:
        ident("static");
        if (s_.below(2)) ident("mut");
        ident("S");
        op(":");
        type(true);
        op("=");
        expr(Ctx::Normal);
        op(";");
        return;
      case 2:
        if (s_.below(2)) ident("const");
        if (s_.one_in(3)) ident("unsafe");
        ident("fn");
        value_name();
        if (s_.below(2)) {
          open_angle();
          ident("Q");
          close_angle();
        }
        group(Delim::Paren, [&] {
          uint32_t n = count(2);
          for (uint32_t i = 0; i < n; ++i) {
            if (i > 0) op(",");
            pattern(false);
            op(":");
            type(true);
          }
        });
        if (s_.below(2)) {
          op("->");
          type(false);
        }
        block();
        return;
      case 3:
        ident("struct");
        ident("Inner");
        op(";");
        return;
      case 4:
        ident("use");
        ident("std");
        op("::");
        group(Delim::Brace, [&] {
          ident("fmt");
          op(",");
          ident("mem");
          op("::");
          op("*");
        });
        op(";");
        return;
      case 5:
        ident("type");
        ident("Alias");
        op("=");
        type(true);
        op(";");
        return;
      case 6:
        ident("macro_rules");
        op("!");
        ident("mac");
        group(Delim::Brace, [&] {
          group(Delim::Paren, [&] {
            op("$");
            ident("e");
            op(":");
            ident("expr");
          });
          op("=>");
          group(Delim::Brace, [&] {
            op("$");
            ident("e");
          });
          op(";");
        });
        return;
      default:
        ident("enum");
        ident("Local");
        group(Delim::Brace, [&] {
          ident("A");
          op(",");
          ident("B");
          op("=");
          int_literal();
        });
        return;
    }
  }

  void if_expr() {
    Nest nest(*this);
    ident("if");
    condition();
    block();
    if (s_.below(2)) {
      ident("else");
      if (s_.below(2) && !deep()) {
        if_expr();
      } else {
        block();
      }
    }
  }
  // `let` conditions take one operand: `&&` or `||` after one would be a let chain.
  void condition() {
    if (s_.one_in(3)) {
      ident("let");
      pattern(true);
      op("=");
      operand(Ctx::NoStruct);
      return;
    }
    expr(Ctx::NoStruct);
  }

  void match_expr() {
    Nest nest(*this);
    ident("match");
    expr(Ctx::NoStruct);
    group(Delim::Brace, [&] {
      uint32_t n = count(3);
      for (uint32_t i = 0; i < n; ++i) {
        if (s_.one_in(6)) attr(false);
        if (s_.one_in(6)) op("|");
        pattern(true);
        if (s_.one_in(3)) {
          // One operand: `if x as fn() => ..` reads the arrow as the type's.
          ident("if");
          operand(Ctx::NoStruct);
        }
        op("=>");
        Shape s = statement_expr();
        bool ends_arm = s.block && !s.macro;
        if (i + 1 < n ? !ends_arm || s_.below(2) : s_.below(2)) op(",");
      }
    });
  }

  void loop_expr() {
    Nest nest(*this);
    if (s_.one_in(4)) {
      lifetime("l");
      op(":");
    }
    switch (s_.below(3)) {
      case 0:
        ident("loop");
        break;
      case 1:
        ident("while");
        condition();
        break;
      default:
        ident("for");
        {
          // `for <` would open a closure's lifetime binder.
          size_t at = out_.size();
          pattern(false);
          if (out_[at].is_punct('<')) wrap_from(at, Delim::Paren);
        }
        ident("in");
        expr(Ctx::NoStruct);
        break;
    }
    block();
  }

  // --- patterns ---
  // `alt_ok`: a top-level `|` is allowed (not in `let`, `for`, closure or function parameters).
  void pattern(bool alt_ok) {
    Nest nest(*this);
    if (alt_ok && maybe(5)) {
      uint32_t n = 2 + count(1);
      for (uint32_t i = 0; i < n; ++i) {
        if (i > 0) op("|");
        pattern_no_alt();
      }
      return;
    }
    pattern_no_alt();
  }
  void pattern_no_alt() {
    Nest nest(*this);
    switch (pick(15)) {
      case 0:
      case 1:
        binding();
        return;
      case 2:
        ident("_");
        return;
      case 3:
        if (s_.below(3) == 0) op("-");
        int_literal();
        return;
      case 4:
        range_pattern();
        return;
      case 5: {
        op("&", '&');
        if (s_.below(3) == 0) ident("mut");
        // `&a..=b` would be ambiguous.
        uint32_t k = pick(3);
        if (k == 2) {
          group(Delim::Paren, [&] { range_pattern(); });
        } else if (k == 1) {
          group(Delim::Paren, [&] { pattern(true); });
        } else {
          binding();
        }
        return;
      }
      case 6:
        group(Delim::Paren, [&] { pattern_list(true); });
        return;
      case 7:
        group(Delim::Paren, [&] { pattern(true); });
        return;
      case 8:
        group(Delim::Bracket, [&] { pattern_list(false); });
        return;
      case 9:
        ident(s_.below(2) ? "None" : "Ordering");
        if (s_.below(2)) {
          op("::");
          ident("Less");
        }
        return;
      case 10:
        ident(s_.below(2) ? "Some" : "Wrap");
        group(Delim::Paren, [&] { pattern_list(false); });
        return;
      case 11:
        struct_pattern();
        return;
      case 12:
        macro_path();
        macro_body(false);
        return;
      case 13:
        qualified_path(true);
        return;
      default:
        unit_group([&] { pattern(true); });
        return;
    }
  }
  // `ref`? `mut`? name (`@` pattern)?
  void binding() {
    if (s_.one_in(4)) ident("ref");
    if (s_.one_in(4)) ident("mut");
    value_name();
    if (maybe(5)) {
      op("@");
      pattern_no_alt();
    }
  }
  void range_pattern() {
    switch (s_.below(4)) {
      case 0:
        int_literal();
        op("..=");
        int_literal();
        return;
      case 1:
        lit("'a'");
        op("..=");
        lit("'z'");
        return;
      case 2:
        op("..=");
        int_literal();
        return;
      default:
        op("-");
        int_literal();
        op("..");
        int_literal();
        return;
    }
  }
  // The elements of a tuple or slice pattern, one `..` among them at most.
  void pattern_list(bool tuple) {
    uint32_t n = count(3);
    int rest = s_.below(3) == 0 ? static_cast<int>(s_.below(n + 1)) : -1;
    bool any = false;
    for (uint32_t i = 0; i <= n; ++i) {
      if (static_cast<int>(i) == rest) {
        if (any) op(",");
        if (!tuple && s_.below(2)) {
          value_name();
          op("@");
        }
        op("..");
        any = true;
      }
      if (i == n) break;
      if (any) op(",");
      pattern(true);
      any = true;
    }
    if (tuple && n == 1 && rest < 0) op(",");
  }
  void struct_pattern() {
    Nest nest(*this);
    ident(s_.below(2) ? "Self" : "Point");
    group(Delim::Brace, [&] {
      uint32_t n = count(3);
      for (uint32_t i = 0; i < n; ++i) {
        if (i > 0) op(",");
        switch (s_.below(3)) {
          case 0:
            field_name(i);
            op(":");
            pattern(true);
            break;
          case 1:
            lit(std::to_string(i));
            op(":");
            pattern(true);
            break;
          default:
            if (s_.one_in(3)) ident("ref");
            if (s_.one_in(3)) ident("mut");
            field_name(i);
            break;
        }
      }
      if (s_.below(3) == 0) {
        if (n > 0) op(",");
        op("..");
      }
    });
  }

  ByteSource& s_;
  TextArena& text_;
  bool as_text_;
  TokenStream out_;
  std::vector<Extra> extra_;
  int depth_ = 0;
  std::vector<std::string> params_;
  std::vector<std::string> lifetimes_;
  std::vector<std::string> consts_;
};

}  // namespace

TokenStream generate_definition(ByteSource& src, TextArena& text, bool as_text) {
  return Gen(src, text, as_text).run();
}

}  // namespace tw::fuzz
