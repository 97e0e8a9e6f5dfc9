//! `#[derive(TarnWick)]`, the derive of the `tarnwick` crate. Use it through `tarnwick` (feature
//! `derive`), which also provides the trait it implements.
//!
//! This crate is only the bridge to the compiler: the derive itself is written in C++ (built by
//! `build.rs`) and reached through a small C interface. The bridge flattens the compiler's token
//! trees into one array, hands it over, and turns the answer back into token trees, checking every
//! field of it first, so that no answer can make the bridge panic.

extern crate proc_macro;

use proc_macro::{Delimiter, Group, Ident, Literal, Punct, Spacing, Span, TokenStream, TokenTree};
use std::fmt::Write;
use std::os::raw::{c_char, c_int, c_void};

/// The C interface of the engine (`src/c_abi.h`).
mod abi {
    use std::os::raw::{c_char, c_int, c_void};

    pub const IDENT: u8 = 0;
    pub const PUNCT: u8 = 1;
    pub const LITERAL: u8 = 2;
    pub const GROUP: u8 = 3;

    pub const PAREN: u8 = 0;
    pub const BRACE: u8 = 1;
    pub const BRACKET: u8 = 2;
    pub const NONE: u8 = 3;

    pub const FLAG_RAW: u8 = 1;
    pub const FLAG_JOINT: u8 = 2;
    pub const FLAG_VALUE: u8 = 4;

    pub const SPAN_CALL_SITE: u32 = 0xffff_ffff;
    pub const SPAN_LOCATED: u32 = 0x8000_0000;
    pub const NO_ORIGIN: u32 = 0xffff_ffff;

    #[repr(C)]
    #[derive(Clone, Copy, Default)]
    pub struct Token {
        pub kind: u8,
        pub flags: u8,
        pub delim: u8,
        pub punct: u8,
        pub span: u32,
        pub text_start: u32,
        pub text_len: u32,
        pub group_len: u32,
        pub origin: u32,
    }

    #[repr(C)]
    pub struct Output {
        _opaque: [u8; 0],
    }

    pub type JoinFn = extern "C" fn(*mut c_void, u32, u32, *mut u32) -> c_int;

    extern "C" {
        pub fn tw_derive_c(
            tokens: *const Token,
            count: usize,
            text: *const c_char,
            text_len: usize,
            join: Option<JoinFn>,
            join_ctx: *mut c_void,
        ) -> *mut Output;
        pub fn tw_output_tokens(out: *const Output, count: *mut usize) -> *const Token;
        pub fn tw_output_text(out: *const Output, len: *mut usize) -> *const c_char;
        pub fn tw_output_free(out: *mut Output);
    }
}

#[proc_macro_derive(TarnWick, attributes(tarnwick))]
pub fn tw_derive(input: TokenStream) -> TokenStream {
    let result = flatten(input).and_then(|mut input| run_engine(&mut input));
    match result {
        Ok(output) => output,
        Err(why) => internal_error(&why),
    }
}

/// The input in the engine's form, with what is needed to map its answer back: the span of every
/// input token at that token's index, and the compiler's own identifiers and literals, so that
/// the ones the engine copies come back as they were.
struct Input {
    tokens: Vec<abi::Token>,
    text: Vec<u8>,
    spans: Vec<Span>,
    kept: Vec<Option<Kept>>,
}

enum Kept {
    Ident(Ident),
    Literal(Literal),
}

/// One open group during flattening: the rest of its trees and its entry in `tokens`.
struct Pending {
    trees: proc_macro::token_stream::IntoIter,
    group: Option<usize>,
}

/// One pass over the token trees with an explicit stack: input nested 100,000 deep has to fit in
/// the compiler's stack, which recursion would not.
fn flatten(input: TokenStream) -> Result<Input, String> {
    let mut flat = Input {
        tokens: Vec::new(),
        text: Vec::new(),
        spans: Vec::new(),
        kept: Vec::new(),
    };
    // Names and literals are written straight into one buffer: no string per token. Its
    // length is checked once at the end, before any offset into it is used.
    let mut text = String::new();
    let mut stack = vec![Pending {
        trees: input.into_iter(),
        group: None,
    }];
    while let Some(top) = stack.last_mut() {
        let tree = match top.trees.next() {
            Some(tree) => tree,
            None => {
                if let Some(Pending {
                    group: Some(group), ..
                }) = stack.pop()
                {
                    let len = flat.tokens.len() - group - 1;
                    flat.tokens[group].group_len = to_u32(len, "the input has too many tokens")?;
                }
                continue;
            }
        };
        let index = flat.tokens.len();
        // Indices double as span handles, which keep their top bit for located spans.
        if index >= abi::SPAN_LOCATED as usize {
            return Err("the input has too many tokens".to_string());
        }
        let mut token = abi::Token {
            kind: abi::GROUP,
            flags: 0,
            delim: 0,
            punct: 0,
            span: index as u32,
            text_start: 0,
            text_len: 0,
            group_len: 0,
            origin: abi::NO_ORIGIN,
        };
        let mut kept = None;
        match tree {
            TokenTree::Ident(ident) => {
                let start = text.len();
                let _ = write!(text, "{}", ident);
                let name_start = if text.as_bytes()[start..].starts_with(b"r#") {
                    token.flags = abi::FLAG_RAW;
                    start + 2
                } else {
                    start
                };
                token.kind = abi::IDENT;
                token.text_start = name_start as u32;
                token.text_len = (text.len() - name_start) as u32;
                token.origin = index as u32;
                flat.spans.push(ident.span());
                kept = Some(Kept::Ident(ident));
            }
            TokenTree::Punct(punct) => {
                token.kind = abi::PUNCT;
                // Punctuation is always ASCII; anything else would be refused by the engine.
                let c = punct.as_char();
                token.punct = if (c as u32) < 0x80 { c as u8 } else { 0 };
                if let Spacing::Joint = punct.spacing() {
                    token.flags = abi::FLAG_JOINT;
                }
                flat.spans.push(punct.span());
            }
            TokenTree::Literal(literal) => {
                let start = text.len();
                let _ = write!(text, "{}", literal);
                token.kind = abi::LITERAL;
                token.text_start = start as u32;
                token.text_len = (text.len() - start) as u32;
                token.origin = index as u32;
                flat.spans.push(literal.span());
                kept = Some(Kept::Literal(literal));
            }
            TokenTree::Group(group) => {
                token.delim = match group.delimiter() {
                    Delimiter::Parenthesis => abi::PAREN,
                    Delimiter::Brace => abi::BRACE,
                    Delimiter::Bracket => abi::BRACKET,
                    Delimiter::None => abi::NONE,
                };
                flat.spans.push(group.span());
                stack.push(Pending {
                    trees: group.stream().into_iter(),
                    group: Some(index),
                });
            }
        }
        flat.tokens.push(token);
        flat.kept.push(kept);
    }
    // Every offset written above is at most this length, so none was cut short if it fits.
    to_u32(text.len(), "the input's text is too long")?;
    flat.text = text.into_bytes();
    Ok(flat)
}

fn to_u32(n: usize, what: &str) -> Result<u32, String> {
    u32::try_from(n).map_err(|_| what.to_string())
}

/// Spans cannot be joined on a stable compiler (`Span::join` is unstable), so the hook always
/// declines and the engine falls back to the first span. On a nightly compiler it could push
/// the joined span onto the span table behind `ctx` and answer its index.
extern "C" fn join_spans(ctx: *mut c_void, a: u32, b: u32, joined: *mut u32) -> c_int {
    let _ = (ctx, a, b, joined);
    0
}

/// Frees the engine's answer however the conversion ends.
struct Answer(*mut abi::Output);

impl Drop for Answer {
    fn drop(&mut self) {
        // SAFETY: the pointer came from tw_derive_c, is not null, and is freed only here.
        unsafe { abi::tw_output_free(self.0) }
    }
}

fn run_engine(input: &mut Input) -> Result<TokenStream, String> {
    let tokens = input.tokens.as_ptr();
    let text = input.text.as_ptr() as *const c_char;
    // The span table is what a joining hook would extend.
    let ctx = &mut input.spans as *mut Vec<Span> as *mut c_void;
    // SAFETY: the arrays outlive the call and their lengths are passed with them; the engine
    // only reads them.
    let out = unsafe {
        abi::tw_derive_c(
            tokens,
            input.tokens.len(),
            text,
            input.text.len(),
            Some(join_spans as abi::JoinFn),
            ctx,
        )
    };
    if out.is_null() {
        return Err("the derive could not allocate its answer".to_string());
    }
    let answer = Answer(out);
    let mut count = 0usize;
    let mut len = 0usize;
    // SAFETY: `answer` is a live output; the arrays it owns stay valid until it is dropped, which
    // happens after the last use of the slices below.
    let (tokens, text) = unsafe {
        let tokens = abi::tw_output_tokens(answer.0, &mut count);
        let text = abi::tw_output_text(answer.0, &mut len);
        (
            slice_or_empty(tokens, count),
            slice_or_empty(text as *const u8, len),
        )
    };
    let (tokens, text) = match (tokens, text) {
        (Some(tokens), Some(text)) => (tokens, text),
        _ => return Err("the derive answered with a missing array".to_string()),
    };
    let result = rebuild(input, tokens, text);
    drop(answer);
    result
}

/// # Safety
/// `ptr` must be null or point to `len` readable values that outlive the returned slice.
unsafe fn slice_or_empty<'a, T>(ptr: *const T, len: usize) -> Option<&'a [T]> {
    if len == 0 {
        Some(&[])
    } else if ptr.is_null() {
        None
    } else {
        Some(std::slice::from_raw_parts(ptr, len))
    }
}

/// A group being rebuilt: where its contents end in the answer, and the trees read so far.
struct Open {
    end: usize,
    delimiter: Delimiter,
    span: Span,
    trees: Vec<TokenTree>,
}

/// Turns the engine's answer into token trees in one pass with an explicit stack, checking each
/// entry before using it. Trees are made on this side of the bridge and cross to the compiler
/// once per group (the `collect`), so the per-token cost is this crate's own code, built without
/// optimisation: plain matches and loops, no closures or combinators. Making runs of template
/// tokens from text with `TokenStream::from_str` instead costs the compiler a source file and a
/// lexer per run, about as much as it saves here.
fn rebuild(input: &Input, tokens: &[abi::Token], text: &[u8]) -> Result<TokenStream, String> {
    let mut root: Vec<TokenTree> = Vec::new();
    let mut stack: Vec<Open> = Vec::new();
    let mut i = 0;
    loop {
        while let Some(open) = stack.last() {
            if open.end != i {
                break;
            }
            if let Some(open) = stack.pop() {
                let mut group = Group::new(open.delimiter, open.trees.into_iter().collect());
                group.set_span(open.span);
                let tree = TokenTree::Group(group);
                match stack.last_mut() {
                    Some(parent) => parent.trees.push(tree),
                    None => root.push(tree),
                }
            }
        }
        if i == tokens.len() {
            break;
        }
        let token = tokens[i];
        let fault =
            |what: &str| format!("the derive answered with a malformed token {}: {}", i, what);
        let span = match span_for(&input.spans, token.span) {
            Some(span) => span,
            None => return Err(fault("unknown span handle")),
        };
        let allowed_flags = match token.kind {
            abi::IDENT => abi::FLAG_RAW,
            abi::PUNCT => abi::FLAG_JOINT,
            abi::LITERAL => abi::FLAG_VALUE,
            abi::GROUP => 0,
            _ => return Err(fault("unknown kind")),
        };
        if token.flags & !allowed_flags != 0 {
            return Err(fault("flags not meant for its kind"));
        }
        let tree = match token.kind {
            abi::GROUP => {
                let delimiter = match token.delim {
                    abi::PAREN => Delimiter::Parenthesis,
                    abi::BRACE => Delimiter::Brace,
                    abi::BRACKET => Delimiter::Bracket,
                    abi::NONE => Delimiter::None,
                    _ => return Err(fault("unknown delimiter")),
                };
                let limit = match stack.last() {
                    Some(open) => open.end,
                    None => tokens.len(),
                };
                let end = match (i + 1).checked_add(token.group_len as usize) {
                    Some(end) if end <= limit => end,
                    _ => return Err(fault("group runs past its enclosing group")),
                };
                stack.push(Open {
                    end,
                    delimiter,
                    span,
                    trees: Vec::new(),
                });
                i += 1;
                continue;
            }
            abi::PUNCT => {
                if !is_punct_char(token.punct) {
                    return Err(fault("not a punctuation character"));
                }
                let spacing = if token.flags & abi::FLAG_JOINT != 0 {
                    Spacing::Joint
                } else {
                    Spacing::Alone
                };
                let mut punct = Punct::new(token.punct as char, spacing);
                punct.set_span(span);
                TokenTree::Punct(punct)
            }
            _ => {
                let s = match text_of(text, &token) {
                    Some(s) => s,
                    None => return Err(fault("text out of bounds or not UTF-8")),
                };
                if token.kind == abi::IDENT {
                    let raw = token.flags & abi::FLAG_RAW != 0;
                    let ident = match kept_ident(input, token.origin, s, raw) {
                        Some(ident) => Some(ident.clone()),
                        None => make_ident(s, raw, span),
                    };
                    let mut ident = match ident {
                        Some(ident) => ident,
                        None => return Err(fault(&format!("`{}` is not an identifier", s))),
                    };
                    ident.set_span(span);
                    TokenTree::Ident(ident)
                } else {
                    let literal = if token.flags & abi::FLAG_VALUE != 0 {
                        Some(Literal::string(s))
                    } else if let Some(literal) = kept_literal(input, token.origin, s) {
                        Some(literal.clone())
                    } else if plausible_literal(s) {
                        s.parse::<Literal>().ok()
                    } else {
                        None
                    };
                    let mut literal =
                        literal.ok_or_else(|| fault(&format!("`{}` is not a literal", s)))?;
                    literal.set_span(span);
                    TokenTree::Literal(literal)
                }
            }
        };
        match stack.last_mut() {
            Some(open) => open.trees.push(tree),
            None => root.push(tree),
        }
        i += 1;
    }
    Ok(root.into_iter().collect())
}

fn span_for(spans: &[Span], handle: u32) -> Option<Span> {
    if handle == abi::SPAN_CALL_SITE {
        Some(Span::call_site())
    } else if handle & abi::SPAN_LOCATED != 0 {
        let location = spans.get((handle & !abi::SPAN_LOCATED) as usize)?;
        Some(Span::call_site().located_at(*location))
    } else {
        spans.get(handle as usize).copied()
    }
}

fn text_of<'a>(text: &'a [u8], token: &abi::Token) -> Option<&'a str> {
    let start = token.text_start as usize;
    let end = start.checked_add(token.text_len as usize)?;
    std::str::from_utf8(text.get(start..end)?).ok()
}

fn input_text(input: &Input, index: usize) -> Option<&[u8]> {
    let token = input.tokens.get(index)?;
    let start = token.text_start as usize;
    input.text.get(start..start + token.text_len as usize)
}

/// The compiler's identifier that the engine copied, if it is still the same name.
fn kept_ident<'a>(input: &'a Input, origin: u32, text: &str, raw: bool) -> Option<&'a Ident> {
    let index = origin as usize;
    match input.kept.get(index) {
        Some(Some(Kept::Ident(ident)))
            if input_text(input, index) == Some(text.as_bytes())
                && (input.tokens[index].flags & abi::FLAG_RAW != 0) == raw =>
        {
            Some(ident)
        }
        _ => None,
    }
}

fn kept_literal<'a>(input: &'a Input, origin: u32, text: &str) -> Option<&'a Literal> {
    let index = origin as usize;
    match input.kept.get(index) {
        Some(Some(Kept::Literal(literal))) if input_text(input, index) == Some(text.as_bytes()) => {
            Some(literal)
        }
        _ => None,
    }
}

/// A new identifier. `Ident::new` panics on anything that is not one, so the text is checked
/// first; names beyond ASCII are left to the compiler's own lexer, which knows the Unicode rules.
fn make_ident(text: &str, raw: bool, span: Span) -> Option<Ident> {
    match classify_ident(text, raw) {
        IdentClass::Ascii if raw => Some(Ident::new_raw(text, span)),
        IdentClass::Ascii => Some(Ident::new(text, span)),
        IdentClass::Unicode => {
            let source = if raw {
                format!("r#{}", text)
            } else {
                text.to_string()
            };
            let mut trees = source.parse::<TokenStream>().ok()?.into_iter();
            match (trees.next(), trees.next()) {
                (Some(TokenTree::Ident(ident)), None)
                    if ident.to_string().starts_with("r#") == raw =>
                {
                    Some(ident)
                }
                _ => None,
            }
        }
        IdentClass::Invalid => None,
    }
}

#[derive(Debug, PartialEq)]
enum IdentClass {
    Ascii,
    Unicode,
    Invalid,
}

fn classify_ident(text: &str, raw: bool) -> IdentClass {
    // One plain byte loop: this runs for every identifier the derive writes, in a crate that is
    // built without optimisation.
    let bytes = text.as_bytes();
    if bytes.is_empty() {
        return IdentClass::Invalid;
    }
    let mut i = 0;
    while i < bytes.len() {
        let ok = match bytes[i] {
            b'a'..=b'z' | b'A'..=b'Z' | b'_' => true,
            b'0'..=b'9' => i > 0,
            0x80..=0xff => return classify_unicode_ident(text),
            // Refused by the Unicode rules below as well.
            _ => false,
        };
        if !ok {
            return IdentClass::Invalid;
        }
        i += 1;
    }
    // These name path roots and cannot be written raw.
    if raw && matches!(bytes, b"_" | b"crate" | b"self" | b"super" | b"Self") {
        IdentClass::Invalid
    } else {
        IdentClass::Ascii
    }
}

/// Only letters, digits and `_` are handed to the lexer: anything else (spaces, quotes, symbols)
/// could lex as something other than one identifier, or not at all.
fn classify_unicode_ident(text: &str) -> IdentClass {
    let mut chars = text.chars();
    let plausible = match chars.next() {
        Some(first) => {
            (first.is_alphabetic() || first == '_')
                && chars.all(|c| c.is_alphabetic() || c.is_ascii_digit() || c == '_')
        }
        None => false,
    };
    if plausible {
        IdentClass::Unicode
    } else {
        IdentClass::Invalid
    }
}

/// The characters `Punct::new` accepts.
fn is_punct_char(c: u8) -> bool {
    matches!(
        c,
        b'~' | b'!'
            | b'@'
            | b'#'
            | b'$'
            | b'%'
            | b'^'
            | b'&'
            | b'*'
            | b'-'
            | b'+'
            | b'='
            | b'|'
            | b';'
            | b':'
            | b','
            | b'.'
            | b'<'
            | b'>'
            | b'/'
            | b'?'
            | b'\''
    )
}

/// Whether `text` can go to `Literal::from_str` without upsetting the compiler's lexer. Older
/// compilers treat an unterminated quote there as a fatal error, so quoted literals must close
/// where the text ends (a suffix aside) and everything else must be a plain number.
fn plausible_literal(text: &str) -> bool {
    let bytes = text.strip_prefix('-').unwrap_or(text).as_bytes();
    let suffix_ok = |rest: &[u8]| rest.iter().all(|&c| c.is_ascii_alphanumeric() || c == b'_');
    let (prefix_len, quote) = match bytes {
        [b'b', b'\'', ..] => (1, b'\''),
        [b'\'', ..] => (0, b'\''),
        [b'b' | b'c', b'"', ..] => (1, b'"'),
        [b'"', ..] => (0, b'"'),
        [b'r', ..] => (0, b'#'),
        [b'b' | b'c', b'r', ..] => (1, b'#'),
        [c, ..] if c.is_ascii_digit() => {
            return bytes
                .iter()
                .all(|&c| c.is_ascii_alphanumeric() || matches!(c, b'_' | b'.' | b'+' | b'-'));
        }
        _ => return false,
    };
    let body = &bytes[prefix_len..];
    if quote == b'#' {
        // r##"..."##: the first closing quote with as many hashes ends it.
        let hashes = body[1..].iter().take_while(|&&c| c == b'#').count();
        let open = 1 + hashes;
        if body.get(open) != Some(&b'"') {
            return false;
        }
        let mut i = open + 1;
        while i < body.len() {
            if body[i] == b'"'
                && body.len() - i > hashes
                && body[i + 1..i + 1 + hashes].iter().all(|&c| c == b'#')
            {
                return suffix_ok(&body[i + 1 + hashes..]);
            }
            i += 1;
        }
        return false;
    }
    let mut i = 1;
    while i < body.len() {
        match body[i] {
            b'\\' => i += 2,
            c if c == quote => return suffix_ok(&body[i + 1..]),
            _ => i += 1,
        }
    }
    false
}

/// `::core::compile_error!{"tarnwick: internal error: ..."}` at the call site.
fn internal_error(why: &str) -> TokenStream {
    let message = format!("tarnwick: internal error: {}", why);
    let punct = |c: char, spacing: Spacing| TokenTree::Punct(Punct::new(c, spacing));
    let ident = |name: &str| TokenTree::Ident(Ident::new(name, Span::call_site()));
    let body = TokenStream::from(TokenTree::Literal(Literal::string(&message)));
    let trees = vec![
        punct(':', Spacing::Joint),
        punct(':', Spacing::Alone),
        ident("core"),
        punct(':', Spacing::Joint),
        punct(':', Spacing::Alone),
        ident("compile_error"),
        punct('!', Spacing::Alone),
        TokenTree::Group(Group::new(Delimiter::Brace, body)),
    ];
    trees.into_iter().collect()
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn identifiers_are_checked_before_the_compiler_sees_them() {
        let cases: &[(&str, bool, IdentClass)] = &[
            ("name", false, IdentClass::Ascii),
            ("_x9", false, IdentClass::Ascii),
            ("_", false, IdentClass::Ascii),
            ("self", false, IdentClass::Ascii),
            ("type", true, IdentClass::Ascii),
            ("r#type", false, IdentClass::Invalid),
            ("self", true, IdentClass::Invalid),
            ("Self", true, IdentClass::Invalid),
            ("crate", true, IdentClass::Invalid),
            ("super", true, IdentClass::Invalid),
            ("_", true, IdentClass::Invalid),
            ("", false, IdentClass::Invalid),
            ("9lives", false, IdentClass::Invalid),
            ("a b", false, IdentClass::Invalid),
            ("'a", false, IdentClass::Invalid),
            ("a-b", false, IdentClass::Invalid),
            ("A9_z", false, IdentClass::Ascii),
            ("9é", false, IdentClass::Invalid),
            ("a-é", false, IdentClass::Invalid),
            ("_é", false, IdentClass::Unicode),
            ("größe", false, IdentClass::Unicode),
            ("größe", true, IdentClass::Unicode),
            ("ü2", false, IdentClass::Unicode),
            ("é\"", false, IdentClass::Invalid),
            ("é b", false, IdentClass::Invalid),
            ("a→b", false, IdentClass::Invalid),
            ("€", false, IdentClass::Invalid),
        ];
        for (text, raw, class) in cases {
            assert_eq!(classify_ident(text, *raw), *class, "{:?} raw={}", text, raw);
        }
    }

    #[test]
    fn only_the_language_s_punctuation_is_made() {
        for c in "~!@#$%^&*-+=|;:,.<>/?'".bytes() {
            assert!(is_punct_char(c), "{}", c as char);
        }
        for c in [b'\\', b'a', b'(', b'"', b' ', 0, 0x80] {
            assert!(!is_punct_char(c), "{}", c);
        }
    }

    #[test]
    fn literals_reach_the_lexer_only_when_they_close() {
        let cases: &[(&str, bool)] = &[
            ("1", true),
            ("-12i32", true),
            ("1.5e-3f64", true),
            ("0x_ff", true),
            ("\"a\\\"b\"", true),
            ("\"a\"suffix", true),
            ("b\"\\\\\"", true),
            ("c\"x\"", true),
            ("'a'", true),
            ("'\\''", true),
            ("b'x'", true),
            ("r\"a\\\"", true),
            ("r#\"a\"b\"#", true),
            ("br##\"x\"#\"##", true),
            ("cr\"x\"", true),
            ("\"open", false),
            ("\"a\\\"", false),
            ("'a", false),
            ("'\\'", false),
            ("r#\"a\"", false),
            ("r#\"a\"#\"", false),
            ("r#x", false),
            ("\"a\" \"b\"", false),
            ("\"a\"/* */", false),
            ("1 + 2", false),
            ("1//", false),
            ("", false),
            ("-", false),
            ("x", false),
            ("b", false),
        ];
        for (text, ok) in cases {
            assert_eq!(plausible_literal(text), *ok, "{:?}", text);
        }
    }
}
