// Fields whose type cannot be shortened soundly and has no conversion at all: a unique borrow
// (a view shares its source, and `&mut` is invariant in what it points at), a map entry (a
// unique borrow of the map) and `Peekable`, which stores a peeked `I::Item` and so is
// invariant in its iterator. Each error points at its field.
use std::collections::btree_map::Entry;
use std::iter::Peekable;
use std::str::Chars;
use tarnwick::TarnWick;

#[derive(TarnWick)]
pub struct Unique<'a> {
    pub text: &'a mut str,
}

#[derive(TarnWick)]
pub struct Slot<'a> {
    pub entry: Entry<'a, u8, &'a str>,
}

#[derive(TarnWick)]
pub struct Lexer<'a> {
    pub chars: Peekable<Chars<'a>>,
}
