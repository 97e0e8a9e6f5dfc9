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
    pub const SPAN_RESOLVED: u32 = 0x4000_0000;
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

    // The layout of `tw_token`, which src/c_abi.h asserts on the engine's side: 24 bytes
    // without padding, each field at the same offset on every target. Each field is given its
    // own byte value and the bytes are read back (`offset_of!` is newer than the oldest
    // compiler supported); the transmute does not compile at another size.
    const _: () = {
        let token = Token {
            kind: 1,
            flags: 2,
            delim: 3,
            punct: 4,
            span: 0x0505_0505,
            text_start: 0x0606_0606,
            text_len: 0x0707_0707,
            group_len: 0x0808_0808,
            origin: 0x0909_0909,
        };
        // SAFETY: both are 24 bytes of plain integers, and the token has no padding to read.
        let bytes: [u8; 24] = unsafe { std::mem::transmute(token) };
        let want: [u8; 24] = [
            1, 2, 3, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7, 8, 8, 8, 8, 9, 9, 9, 9,
        ];
        let mut i = 0;
        while i < 24 {
            assert!(
                bytes[i] == want[i],
                "abi::Token is not laid out as tw_token"
            );
            i += 1;
        }
        assert!(
            std::mem::align_of::<Token>() == 4,
            "abi::Token is not aligned as tw_token"
        );
    };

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

/// The input in the engine's form, with what is needed to map its answer back: where every input
/// token came from, at that token's index.
struct Input {
    tokens: Vec<abi::Token>,
    text: Vec<u8>,
    origins: Vec<Origin>,
}

/// An input token as the compiler gave it: its index is its span handle, and identifiers and
/// literals are kept whole, so that the ones the engine copies come back as they were. A span
/// joined by a hook would be appended as a `Span` entry.
enum Origin {
    Ident(Ident),
    Literal(Literal),
    Span(Span),
}

/// One pass over the token trees with an explicit stack: input nested 100,000 deep has to fit in
/// the compiler's stack, which recursion would not. The trees being read are held apart from the
/// stack of the groups around them, so that the step from one tree to the next is one call.
fn flatten(input: TokenStream) -> Result<Input, String> {
    let mut tokens: Vec<abi::Token> = Vec::with_capacity(256);
    let mut origins: Vec<Origin> = Vec::with_capacity(256);
    // Names and literals are written straight into one buffer: no string per token. Its
    // length is checked once at the end, before any offset into it is used.
    let mut text = Text {
        bytes: vec![0; 512].into_boxed_slice(),
        len: 0,
    };
    let mut trees = input.into_iter();
    // Each enclosing group's remaining trees and its entry in `tokens`.
    let mut outer: Vec<(proc_macro::token_stream::IntoIter, usize)> = Vec::new();
    loop {
        let tree = match trees.next() {
            Some(tree) => tree,
            None => match outer.pop() {
                Some((rest, group)) => {
                    // Below SPAN_RESOLVED, as every index is: it fits.
                    tokens[group].group_len = (tokens.len() - group - 1) as u32;
                    trees = rest;
                    continue;
                }
                None => break,
            },
        };
        let index = tokens.len();
        // Indices double as span handles, which keep their top two bits for located and
        // resolved spans.
        if index >= abi::SPAN_RESOLVED as usize {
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
        match tree {
            TokenTree::Ident(ident) => {
                let start = text.len;
                let _ = write!(text, "{}", ident);
                let end = text.len;
                let bytes: &[u8] = &text.bytes;
                let name_start =
                    if end >= start + 2 && bytes[start] == b'r' && bytes[start + 1] == b'#' {
                        token.flags = abi::FLAG_RAW;
                        start + 2
                    } else {
                        start
                    };
                token.kind = abi::IDENT;
                token.text_start = name_start as u32;
                token.text_len = (end - name_start) as u32;
                token.origin = index as u32;
                origins.push(Origin::Ident(ident));
            }
            TokenTree::Punct(punct) => {
                token.kind = abi::PUNCT;
                // Punctuation is always ASCII; anything else would be refused by the engine.
                let c = punct.as_char();
                token.punct = if (c as u32) < 0x80 { c as u8 } else { 0 };
                if let Spacing::Joint = punct.spacing() {
                    token.flags = abi::FLAG_JOINT;
                }
                origins.push(Origin::Span(punct.span()));
            }
            TokenTree::Literal(literal) => {
                let start = text.len;
                let _ = write!(text, "{}", literal);
                token.kind = abi::LITERAL;
                token.text_start = start as u32;
                token.text_len = (text.len - start) as u32;
                token.origin = index as u32;
                origins.push(Origin::Literal(literal));
            }
            TokenTree::Group(group) => {
                token.delim = match group.delimiter() {
                    Delimiter::Parenthesis => abi::PAREN,
                    Delimiter::Brace => abi::BRACE,
                    Delimiter::Bracket => abi::BRACKET,
                    Delimiter::None => abi::NONE,
                };
                origins.push(Origin::Span(group.span()));
                let inner = group.stream().into_iter();
                outer.push((std::mem::replace(&mut trees, inner), index));
                // Dropping the group would drop its stream through a call to the compiler
                // (about 570 instructions); the compiler frees every handle a derive holds when
                // the derive returns, so the stream is left to that.
                std::mem::forget(group);
            }
        }
        tokens.push(token);
    }
    // Every offset written above is at most this length, so none was cut short if it fits.
    to_u32(text.len, "the input's text is too long")?;
    let mut bytes = text.bytes.into_vec();
    bytes.truncate(text.len);
    Ok(Input {
        tokens,
        text: bytes,
        origins,
    })
}

/// The input's names and literals, written by their `Display`: `bytes[..len]`, the rest spare.
/// Appending through `String` costs about 330 instructions a piece at opt-level 0, most of it in
/// checks of the copy; one copy into room made beforehand costs a third of that.
struct Text {
    bytes: Box<[u8]>,
    len: usize,
}

impl std::fmt::Write for Text {
    fn write_str(&mut self, s: &str) -> std::fmt::Result {
        let end = self.len + s.len();
        if end > self.bytes.len() {
            let mut more = vec![0; 2 * end].into_boxed_slice();
            more[..self.len].copy_from_slice(&self.bytes[..self.len]);
            self.bytes = more;
        }
        self.bytes[self.len..end].copy_from_slice(s.as_bytes());
        self.len = end;
        Ok(())
    }
}

fn to_u32(n: usize, what: &str) -> Result<u32, String> {
    u32::try_from(n).map_err(|_| what.to_string())
}

/// Spans cannot be joined on a stable compiler (`Span::join` is unstable), so the hook always
/// declines and the engine falls back to the first span. On a nightly compiler it could push
/// the joined span onto the origins behind `ctx` and answer its index.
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
    // The origins are what a joining hook would extend.
    let ctx = &mut input.origins as *mut Vec<Origin> as *mut c_void;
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

/// The identifiers made for one answer are kept in a table of this many slots, indexed by where
/// a name's text starts: the engine writes each text of its own once, so equal names stand at one
/// place and a name is found again by its place, without comparing bytes; a clash only costs
/// making a name again. Most of an impl's names are the same few keywords, paths and parameters:
/// 36 a type in the expansion bench, about 15 of them distinct.
const NAME_SLOTS: usize = 64;

/// A name made for the answer: where its text stands, its flags, and the identifier.
struct MadeName {
    start: u32,
    len: u32,
    flags: u8,
    ident: Ident,
}

/// Spans located at an input token (`Span::call_site().located_at(..)`) are kept in this many
/// slots, indexed by the token's index: a field's value expression is such a run, and the
/// field's name and type interrupt it. In the expansion bench an answer asks for 4.2 distinct
/// ones, 7.7 times with only the last one kept. A copied field's binding is resolved at the
/// field instead (`resolved_at`) amid its located run: the two kinds take different slots.
const LOCATED_SLOTS: usize = 4;

/// A group being rebuilt: what it is, and the trees read so far in the group around it and where
/// that one's contents end in the answer.
struct Open {
    delimiter: Delimiter,
    span: Span,
    outer: Vec<TokenTree>,
    outer_end: usize,
}

/// Turns the engine's answer into token trees in one pass with an explicit stack, checking each
/// entry before using it. What this costs was measured call by call (`bench/expansion/calls.sh`)
/// and the loop is shaped by it, since this crate is built without optimisation:
/// - Trees are made on this side and cross to the compiler once per group (the `collect`): the
///   compiler's side of that, 400-800 instructions a tree, is most of the cost, and the same
///   whichever way the trees are made. `TokenStream::from_str` on runs of template tokens costs
///   a source file and a lexer per run, about as much as it saves.
/// - Each group's trees go into a vector sized from the answer, consumed by the `collect`
///   (walking a vector's own iterator is the cheapest way in).
/// - Cloning an identifier costs a sixth of making one: a copied one is recognised by its place
///   before any text is checked (the answer's text starts with the input's), and a name made
///   once is found again by its place within the answer (`NAME_SLOTS`).
/// - A name is checked for UTF-8 only when it is not ASCII (which its check as an identifier
///   finds anyway), and a copied or reused one not at all.
/// - Plain matches and slice indexing in the loop, no closures or combinators, and
///   `Span::call_site()` asked once: opt-level 0 inlines only what is marked
///   `#[inline(always)]`, and every call of the standard library's generic code (a vector's
///   `push` is about 45 instructions) stays a call.
fn rebuild(input: &Input, tokens: &[abi::Token], text: &[u8]) -> Result<TokenStream, String> {
    let call_site = Span::call_site();
    let origins: &[Origin] = &input.origins;
    let kept: &[abi::Token] = &input.tokens;
    let kept_text: &[u8] = &input.text;
    // The engine's answer starts its text with the input's, where the names it copied stand
    // where they stood; a copied name at its input token's place is then that token's name.
    let shares_input = text.len() >= kept_text.len() && text[..kept_text.len()] == *kept_text;
    const NO_NAME: Option<MadeName> = None;
    let mut names = [NO_NAME; NAME_SLOTS];
    // The trees of the innermost open group, or of the answer itself.
    let mut trees: Vec<TokenTree> = Vec::with_capacity(tokens.len());
    let mut open: Vec<Open> = Vec::new();
    // The vector of the groups of one entry, between them.
    let mut single: Vec<TokenTree> = Vec::new();
    // Where the innermost open group ends, or the whole answer.
    let mut end = tokens.len();
    // The last span made from a handle, and the located ones made (`LOCATED_SLOTS`):
    // `located_at` costs the compiler about 500 instructions each time.
    let mut last_handle = abi::SPAN_CALL_SITE;
    let mut last_span = call_site;
    let mut located = [(abi::SPAN_CALL_SITE, call_site); LOCATED_SLOTS];
    let mut i = 0;
    loop {
        while i == end {
            let group = match open.pop() {
                Some(group) => group,
                None => return Ok(stream_of(trees)),
            };
            let mut inner = std::mem::replace(&mut trees, group.outer);
            let stream = if inner.len() == 1 {
                let tree = inner.pop();
                single = inner;
                tree.map_or_else(TokenStream::new, TokenStream::from)
            } else {
                stream_of(inner)
            };
            let mut tree = Group::new(group.delimiter, stream);
            tree.set_span(group.span);
            trees.push(TokenTree::Group(tree));
            end = group.outer_end;
        }
        let token = &tokens[i];
        let handle = token.span;
        let span = if handle == abi::SPAN_CALL_SITE {
            call_site
        } else if handle == last_handle {
            last_span
        } else {
            let index = (handle & !(abi::SPAN_LOCATED | abi::SPAN_RESOLVED)) as usize;
            if index >= origins.len() {
                return Err(malformed(i, "unknown span handle"));
            }
            let origin = match &origins[index] {
                Origin::Ident(ident) => ident.span(),
                Origin::Literal(literal) => literal.span(),
                Origin::Span(span) => *span,
            };
            last_handle = handle;
            last_span = if handle & (abi::SPAN_LOCATED | abi::SPAN_RESOLVED) != 0 {
                let kind = (handle >> 30) as usize;
                let slot = &mut located[(index ^ kind) % LOCATED_SLOTS];
                if slot.0 != handle {
                    let made = if handle & abi::SPAN_LOCATED != 0 {
                        call_site.located_at(origin)
                    } else {
                        call_site.resolved_at(origin)
                    };
                    *slot = (handle, made);
                }
                slot.1
            } else {
                origin
            };
            last_span
        };
        match token.kind {
            abi::PUNCT => {
                if token.flags & !abi::FLAG_JOINT != 0 {
                    return Err(malformed(i, "flags not meant for its kind"));
                }
                if !PUNCT_CHARS[token.punct as usize] {
                    return Err(malformed(i, "not a punctuation character"));
                }
                let spacing = if token.flags != 0 {
                    Spacing::Joint
                } else {
                    Spacing::Alone
                };
                let mut punct = Punct::new(token.punct as char, spacing);
                // A new punctuation is at the call site already.
                if handle != abi::SPAN_CALL_SITE {
                    punct.set_span(span);
                }
                trees.push(TokenTree::Punct(punct));
            }
            abi::IDENT => {
                if token.flags & !abi::FLAG_RAW != 0 {
                    return Err(malformed(i, "flags not meant for its kind"));
                }
                let kept_one = if token.origin == abi::NO_ORIGIN || !shares_input {
                    None
                } else {
                    kept_ident(origins, kept, token)
                };
                let ident = match kept_one {
                    // A copied name equals a checked text, so it is UTF-8 too.
                    Some(kept) => {
                        let mut ident = kept.clone();
                        ident.set_span(span);
                        ident
                    }
                    None => {
                        // The slot of a name's place; a name found there was checked when made.
                        let slot = token.text_start as usize % NAME_SLOTS;
                        match &names[slot] {
                            Some(made)
                                if made.start == token.text_start
                                    && made.len == token.text_len
                                    && made.flags == token.flags =>
                            {
                                let mut ident = made.ident.clone();
                                ident.set_span(span);
                                ident
                            }
                            _ => {
                                let start = token.text_start as usize;
                                let len = token.text_len as usize;
                                if start > text.len() || len > text.len() - start {
                                    return Err(malformed(i, "text out of bounds or not UTF-8"));
                                }
                                let name = &text[start..start + len];
                                // Made with its span.
                                let ident = match make_ident(name, token.flags != 0, span) {
                                    Some(ident) => ident,
                                    None => {
                                        let what = match std::str::from_utf8(name) {
                                            Ok(s) => format!("`{}` is not an identifier", s),
                                            Err(_) => "text out of bounds or not UTF-8".to_string(),
                                        };
                                        return Err(malformed(i, &what));
                                    }
                                };
                                names[slot] = Some(MadeName {
                                    start: token.text_start,
                                    len: token.text_len,
                                    flags: token.flags,
                                    ident: ident.clone(),
                                });
                                ident
                            }
                        }
                    }
                };
                trees.push(TokenTree::Ident(ident));
            }
            abi::LITERAL => {
                if token.flags & !abi::FLAG_VALUE != 0 {
                    return Err(malformed(i, "flags not meant for its kind"));
                }
                let start = token.text_start as usize;
                let len = token.text_len as usize;
                let s = if start > text.len() || len > text.len() - start {
                    None
                } else {
                    std::str::from_utf8(&text[start..start + len]).ok()
                };
                let s = match s {
                    Some(s) => s,
                    None => return Err(malformed(i, "text out of bounds or not UTF-8")),
                };
                let literal = if token.flags != 0 {
                    Some(Literal::string(s))
                } else if let Some(literal) = kept_literal(input, token.origin, s.as_bytes()) {
                    Some(literal.clone())
                } else if plausible_literal(s) {
                    s.parse::<Literal>().ok()
                } else {
                    None
                };
                let mut literal = match literal {
                    Some(literal) => literal,
                    None => return Err(malformed(i, &format!("`{}` is not a literal", s))),
                };
                literal.set_span(span);
                trees.push(TokenTree::Literal(literal));
            }
            abi::GROUP => {
                if token.flags != 0 {
                    return Err(malformed(i, "flags not meant for its kind"));
                }
                let delimiter = match token.delim {
                    abi::PAREN => Delimiter::Parenthesis,
                    abi::BRACE => Delimiter::Brace,
                    abi::BRACKET => Delimiter::Bracket,
                    abi::NONE => Delimiter::None,
                    _ => return Err(malformed(i, "unknown delimiter")),
                };
                // Within the enclosing group, which ends at `end`.
                // `end` is at most `tokens.len()`, so `end - i - 1` cannot overflow.
                if token.group_len as usize > end - i - 1 {
                    return Err(malformed(i, "group runs past its enclosing group"));
                }
                let group_end = i + 1 + token.group_len as usize;
                // The group's entries are at least as many as its trees. A group of one entry
                // holds one tree (`(this)`, `[u8]`): such groups take turns with one vector.
                let inner = if token.group_len == 1 {
                    std::mem::take(&mut single)
                } else {
                    Vec::with_capacity(token.group_len as usize)
                };
                open.push(Open {
                    outer: std::mem::replace(&mut trees, inner),
                    outer_end: end,
                    delimiter,
                    span,
                });
                end = group_end;
                i += 1;
                continue;
            }
            _ => return Err(malformed(i, "unknown kind")),
        }
        i += 1;
    }
}

/// The trees as one stream. An empty one needs no call, and one tree costs the compiler less
/// through `From` than through `collect`; groups of one tree are common (`(this)`, `[T]`).
#[inline(always)]
fn stream_of(mut trees: Vec<TokenTree>) -> TokenStream {
    if trees.len() > 1 {
        return trees.into_iter().collect();
    }
    match trees.pop() {
        Some(tree) => TokenStream::from(tree),
        None => TokenStream::new(),
    }
}

fn malformed(index: usize, what: &str) -> String {
    format!(
        "the derive answered with a malformed token {}: {}",
        index, what
    )
}

/// The compiler's identifier that the engine copied into `token`, if the token still has its
/// name: its text where that identifier's text stands in the input, which the answer's text
/// starts with. `origins` and `kept` are the input's, as slices: indexing a vector is a call at
/// opt-level 0.
#[inline(always)]
fn kept_ident<'a>(
    origins: &'a [Origin],
    kept: &[abi::Token],
    token: &abi::Token,
) -> Option<&'a Ident> {
    let index = token.origin as usize;
    if index >= origins.len() || index >= kept.len() {
        return None;
    }
    let ident = match &origins[index] {
        Origin::Ident(ident) => ident,
        _ => return None,
    };
    let kept = &kept[index];
    if kept.text_start == token.text_start
        && kept.text_len == token.text_len
        && (kept.flags & abi::FLAG_RAW) == (token.flags & abi::FLAG_RAW)
    {
        Some(ident)
    } else {
        None
    }
}

fn kept_literal<'a>(input: &'a Input, origin: u32, text: &[u8]) -> Option<&'a Literal> {
    let index = origin as usize;
    if index >= input.origins.len() {
        return None;
    }
    match &input.origins[index] {
        Origin::Literal(literal) if input_text(input, index) == Some(text) => Some(literal),
        _ => None,
    }
}

fn input_text(input: &Input, index: usize) -> Option<&[u8]> {
    let token = input.tokens.get(index)?;
    let start = token.text_start as usize;
    input.text.get(start..start + token.text_len as usize)
}

/// A new identifier. `Ident::new` panics on anything that is not one, so the text is checked
/// first; names beyond ASCII are left to the compiler's own lexer, which knows the Unicode rules.
#[inline(always)]
fn make_ident(name: &[u8], raw: bool, span: Span) -> Option<Ident> {
    match classify_ident(name, raw) {
        IdentClass::Ascii => {
            // SAFETY: ASCII is UTF-8, and the name is ASCII.
            let text = unsafe { std::str::from_utf8_unchecked(name) };
            Some(if raw {
                Ident::new_raw(text, span)
            } else {
                Ident::new(text, span)
            })
        }
        IdentClass::Unicode => {
            let text = std::str::from_utf8(name).ok()?;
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

/// `Ascii` only for a name all of whose bytes are ASCII; `Unicode` for one that is UTF-8 and
/// may be an identifier beyond ASCII.
#[inline(always)]
fn classify_ident(bytes: &[u8], raw: bool) -> IdentClass {
    // One walk over a table: this runs for every identifier the derive makes, in a crate that
    // is built without optimisation, where slice patterns are plain loads and a counter's step
    // is checked for overflow.
    let mut rest = match bytes {
        [first, rest @ ..] if IDENT_BYTES[*first as usize] == LETTER => rest,
        [first, ..] if IDENT_BYTES[*first as usize] == BEYOND_ASCII => return unicode_ident(bytes),
        // A digit, nothing at all, or a byte the Unicode rules below refuse as well.
        _ => return IdentClass::Invalid,
    };
    while let [byte, tail @ ..] = rest {
        match IDENT_BYTES[*byte as usize] {
            LETTER | DIGIT => {}
            BEYOND_ASCII => return unicode_ident(bytes),
            _ => return IdentClass::Invalid,
        }
        rest = tail;
    }
    // These name path roots and cannot be written raw.
    if raw && matches!(bytes, b"_" | b"crate" | b"self" | b"super" | b"Self") {
        IdentClass::Invalid
    } else {
        IdentClass::Ascii
    }
}

const LETTER: u8 = 1;
const DIGIT: u8 = 2;
const BEYOND_ASCII: u8 = 3;

/// What each byte can be in an identifier (0: nothing). A static, not a constant: opt-level 0
/// copies a constant array onto the stack at every use.
static IDENT_BYTES: [u8; 256] = ident_bytes();

const fn ident_bytes() -> [u8; 256] {
    let mut table = [0u8; 256];
    let mut b = 0;
    while b < 256 {
        table[b] = match b as u8 {
            b'a'..=b'z' | b'A'..=b'Z' | b'_' => LETTER,
            b'0'..=b'9' => DIGIT,
            0x80..=0xff => BEYOND_ASCII,
            _ => 0,
        };
        b += 1;
    }
    table
}

fn unicode_ident(bytes: &[u8]) -> IdentClass {
    match std::str::from_utf8(bytes) {
        Ok(text) => classify_unicode_ident(text),
        Err(_) => IdentClass::Invalid,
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

/// The characters `Punct::new` accepts, by byte. A static, not a constant: opt-level 0 copies a
/// constant array onto the stack at every use.
static PUNCT_CHARS: [bool; 256] = punct_chars();

const fn punct_chars() -> [bool; 256] {
    let mut table = [false; 256];
    let chars = b"~!@#$%^&*-+=|;:,.<>/?'";
    let mut k = 0;
    while k < chars.len() {
        table[chars[k] as usize] = true;
        k += 1;
    }
    table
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
            assert_eq!(
                classify_ident(text.as_bytes(), *raw),
                *class,
                "{:?} raw={}",
                text,
                raw
            );
        }
    }

    #[test]
    fn only_the_language_s_punctuation_is_made() {
        for c in "~!@#$%^&*-+=|;:,.<>/?'".bytes() {
            assert!(PUNCT_CHARS[c as usize], "{}", c as char);
        }
        for c in [b'\\', b'a', b'(', b'"', b' ', 0, 0x80] {
            assert!(!PUNCT_CHARS[c as usize], "{}", c);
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
