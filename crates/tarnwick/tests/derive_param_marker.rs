//! The borrowing marker written on the type parameter itself rather than
//! listed on the type. Kept apart from the other derive tests because the
//! generated impl repeats the parameter's attributes, and rustc does not
//! resolve the `tarnwick` helper attribute outside the derived item.
#![cfg(all(feature = "derive", feature = "alloc"))]

use core::ptr;
use tarnwick::TarnWick;

#[derive(TarnWick)]
struct Marked<#[tarnwick(may_borrow)] T> {
    inner: T,
    all: Vec<T>,
}

#[test]
fn a_marked_parameter_may_hold_views() {
    let text = String::from("sextant");
    let long = Marked {
        inner: &text[1..],
        all: vec![&text[2..]],
    };
    let short: Marked<&str> = TarnWick::tarn_wick(&long);
    assert!(ptr::eq(short.inner, long.inner));
    assert!(ptr::eq(short.all[0], long.all[0]));
}
