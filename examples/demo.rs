//! Zero-copy views with `#[derive(TarnWick)]`.
//!
//! `make demo` prints what the derive writes for the types below (through `tarnwick-expand`)
//! and then runs this program.

use std::borrow::Cow;
use tarnwick::TarnWick;

/// Borrows nothing: the derive writes a plain impl that copies the value.
#[derive(Clone, Copy, Debug, PartialEq, TarnWick)]
struct Point {
    x: i32,
    y: i32,
}

/// A field marked `clone`: the plain impl clones the value instead.
#[derive(Clone, Debug, TarnWick)]
struct Label {
    id: u32,
    #[tarnwick(clone)]
    text: String,
}

/// One lifetime: the impl rebuilds the value field by field, and the borrowed fields of the
/// result point into the source.
#[derive(Debug, TarnWick)]
struct Record<'a> {
    name: &'a str,
    payload: Cow<'a, [u8]>,
    at: Point,
    #[tarnwick(clone)]
    tags: Vec<String>,
}

/// Enums work the same way, variant by variant.
#[derive(Debug, TarnWick)]
enum Token<'a> {
    Word(&'a str),
    Number(i64),
    Pair { key: &'a str, value: Option<&'a str> },
    End,
}

/// A type parameter whose instances may borrow.
#[derive(Debug, TarnWick)]
struct Tagged<#[tarnwick(may_borrow)] T> {
    item: T,
    tag: u8,
}

fn main() {
    let p = Point { x: 1, y: 2 };
    let copied: Point = TarnWick::tarn_wick(&p);
    println!("plain impl copies:   {:?}", copied);

    let l = Label { id: 7, text: "seven".to_string() };
    let cloned: Label = TarnWick::tarn_wick(&l);
    println!("clone impl clones:   {:?} (id {}, text {:?})", cloned, cloned.id, cloned.text);

    let source = Record {
        name: "sensor-1",
        payload: Cow::Owned(vec![1, 2, 3]),
        at: p,
        tags: vec!["outdoor".to_string()],
    };
    let view: Record<'_> = TarnWick::tarn_wick(&source);
    println!("borrowing impl:      {:?}", view);
    println!(
        "  name points into the source:    {}",
        std::ptr::eq(view.name.as_ptr(), source.name.as_ptr())
    );
    println!(
        "  payload borrows the source's bytes: {}",
        matches!(view.payload, Cow::Borrowed(b) if std::ptr::eq(b.as_ptr(), source.payload.as_ptr()))
    );

    let tokens = [
        Token::Word("hello"),
        Token::Number(42),
        Token::Pair { key: "k", value: Some("v") },
        Token::End,
    ];
    for t in &tokens {
        let v: Token<'_> = TarnWick::tarn_wick(t);
        println!("  token view:        {:?}", v);
    }

    let text = String::from("borrowed through a parameter");
    let tagged = Tagged { item: &text[..], tag: 1 };
    let tv: Tagged<&str> = TarnWick::tarn_wick(&tagged);
    println!("may_borrow parameter: {:?} (same bytes: {})", tv, std::ptr::eq(tv.item, tagged.item));
}
