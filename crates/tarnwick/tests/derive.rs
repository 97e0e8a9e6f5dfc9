//! The derive against this crate's impls: each type here is one shape of
//! input, and each test checks what the generated impl builds.
#![cfg(all(feature = "derive", feature = "alloc"))]

use core::marker::PhantomData;
use core::ptr;
use std::borrow::Cow;
use tarnwick::TarnWick;

fn view<'tw, T: TarnWick<'tw, C>, C: ?Sized>(source: &'tw C) -> T {
    T::tarn_wick(source)
}

#[derive(Clone, Copy, Debug, PartialEq, TarnWick)]
struct Point<N> {
    x: N,
    y: N,
}

#[derive(Clone, Debug, PartialEq, TarnWick)]
enum Shape<N: Default = u8> {
    Dot(Point<N>),
    Named {
        at: Point<N>,
        #[tarnwick(clone)]
        label: String,
    },
    Nothing,
}

#[derive(Clone, Copy, Debug, PartialEq, TarnWick)]
struct Empty;

#[test]
fn types_without_lifetimes_copy_or_clone() {
    let point = Point { x: 1i32, y: -1 };
    assert_eq!(view::<Point<i32>, _>(&point), point);
    let shape = Shape::Named {
        at: point,
        label: String::from("origin"),
    };
    assert_eq!(view::<Shape<i32>, _>(&shape), shape);
    for shape in [Shape::Dot(point), Shape::Nothing] {
        assert_eq!(view::<Shape<i32>, _>(&shape), shape);
    }
    assert_eq!(view::<Empty, _>(&Empty), Empty);
}

#[derive(TarnWick)]
struct Entry<'a, U> {
    key: &'a str,
    value: Cow<'a, str>,
    bytes: Option<&'a [u8]>,
    count: u64,
    extra: U,
    #[tarnwick(clone)]
    note: String,
    _marker: PhantomData<&'a U>,
}

#[derive(TarnWick)]
enum Token<'a> {
    Word(&'a str),
    Number { value: i64, text: &'a str },
    End,
}

#[test]
fn types_with_a_lifetime_borrow_from_the_source() {
    let text = String::from("anchor chain");
    let long = Entry {
        key: &text[..6],
        value: Cow::Owned(String::from("owned")),
        bytes: Some(text[7..].as_bytes()),
        count: 3,
        extra: 'x',
        note: String::from("copied"),
        _marker: PhantomData,
    };
    let short: Entry<'_, char> = view(&long);
    assert!(ptr::eq(short.key, long.key));
    assert!(matches!(short.value, Cow::Borrowed(v) if ptr::eq(v, &*long.value)));
    assert!(ptr::eq(short.bytes.unwrap(), long.bytes.unwrap()));
    assert_eq!((short.count, short.extra), (3, 'x'));
    assert_eq!(short.note, long.note);
    assert_ne!(short.note.as_ptr(), long.note.as_ptr());

    let long = [
        Token::Word(&text[..6]),
        Token::Number {
            value: 7,
            text: &text[7..],
        },
        Token::End,
    ];
    let short: [Token<'_>; 3] = view(&long);
    match &short {
        [Token::Word(w), Token::Number { value: 7, text: t }, Token::End] => {
            assert!(ptr::eq(*w, &text[..6]));
            assert!(ptr::eq(*t, &text[7..]));
        }
        _ => panic!("variants changed"),
    }
}

// Bounds on a borrowing parameter are not carried to its substitute, so the declaration itself
// must not require any.
#[derive(TarnWick)]
#[tarnwick(may_borrow(T))]
struct Listed<'a, T> {
    name: &'a str,
    items: Vec<T>,
    first: Option<T>,
}

#[test]
fn borrowing_parameters_may_hold_views() {
    let text = String::from("sextant");
    let long = Listed {
        name: &text,
        items: vec![&text[1..], &text[2..]],
        first: Some(&text[3..]),
    };
    let short: Listed<'_, &str> = view(&long);
    assert!(ptr::eq(short.name, long.name));
    assert!(ptr::eq(short.items[1], long.items[1]));
    assert!(ptr::eq(short.first.unwrap(), long.first.unwrap()));
}
