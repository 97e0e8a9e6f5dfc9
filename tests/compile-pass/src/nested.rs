//! Derived types inside derived types: each level converts through the impl of the level below.

use crate::plain::Rgb;
use crate::tokens::Token;
use crate::views::{Record, Span};
use std::borrow::Cow;
use tarnwick::TarnWick;

#[derive(Debug, TarnWick)]
pub struct Name<'a> {
    pub first: &'a str,
    pub last: &'a str,
}

#[derive(Debug, TarnWick)]
pub struct Person<'a> {
    pub name: Name<'a>,
    pub nick: Option<Name<'a>>,
    pub age: u8,
}

#[derive(TarnWick)]
pub struct Meta<'a>(pub Option<&'a str>);

#[derive(TarnWick)]
pub struct Section<'a> {
    pub heading: &'a str,
    pub tokens: [Token<'a>; 2],
}

#[derive(TarnWick)]
pub struct Document<'a> {
    pub title: Cow<'a, str>,
    pub sections: Vec<Section<'a>>,
    pub meta: Box<Meta<'a>>,
}

/// A plain derived type inside a view is copied whole.
#[derive(TarnWick)]
pub struct Colored<'a> {
    pub color: Rgb,
    pub text: &'a str,
}

#[derive(TarnWick)]
pub struct Located<'a, T> {
    pub at: Span<'a>,
    pub item: T,
}

#[derive(TarnWick)]
pub enum Either<'a> {
    Left(Name<'a>),
    Right { record: Record<'a> },
}

#[derive(TarnWick)]
pub struct List<'a> {
    pub head: &'a str,
    pub tail: Option<Box<List<'a>>>,
}

#[cfg(test)]
mod tests {
    use super::*;
    use crate::{borrows, same, view};

    #[test]
    fn nested_views_point_into_the_innermost_source() {
        let text = String::from("Ada Lovelace Countess");
        let person = Person {
            name: Name {
                first: &text[..3],
                last: &text[4..12],
            },
            nick: Some(Name {
                first: &text[13..],
                last: "",
            }),
            age: 36,
        };
        let short: Person<'_> = view(&person);
        assert!(same(short.name.first, person.name.first));
        assert!(same(short.name.last, person.name.last));
        let (n, l) = (short.nick.unwrap(), person.nick.as_ref().unwrap());
        assert!(same(n.first, l.first) && same(n.last, l.last));
        assert_eq!(short.age, 36);

        let doc = Document {
            title: Cow::Owned(String::from("Notes")),
            sections: vec![Section {
                heading: &text[..3],
                tokens: [Token::Ident(&text[4..]), Token::Eof],
            }],
            meta: Box::new(Meta(Some(&text[13..]))),
        };
        let short: Document<'_> = view(&doc);
        assert!(borrows(&short.title, &*doc.title));
        assert!(same(short.sections[0].heading, doc.sections[0].heading));
        match (&short.sections[0].tokens, &doc.sections[0].tokens) {
            ([Token::Ident(s), Token::Eof], [Token::Ident(l), Token::Eof]) => assert!(same(*s, *l)),
            _ => panic!("tokens changed"),
        }
        assert!(same(short.meta.0.unwrap(), doc.meta.0.unwrap()));

        let colored = Colored {
            color: Rgb { r: 9, g: 8, b: 7 },
            text: &text,
        };
        let short: Colored<'_> = view(&colored);
        assert_eq!(short.color, colored.color);
        assert!(same(short.text, colored.text));
    }

    #[test]
    fn generic_and_recursive_nesting() {
        let text = String::from("x = 1");
        let located = Located {
            at: Span {
                text: &text[..1],
                start: 0,
                end: 1,
            },
            item: 'x',
        };
        let short: Located<'_, char> = view(&located);
        assert!(same(short.at.text, located.at.text));
        assert_eq!((short.at.end, short.item), (1, 'x'));

        let either = [
            Either::Left(Name {
                first: &text[..1],
                last: &text[4..],
            }),
            Either::Right {
                record: Record {
                    name: &text[2..3],
                    bytes: text.as_bytes(),
                    note: Cow::Borrowed(&text[..]),
                    alias: None,
                    id: 1,
                },
            },
        ];
        let short: [Either<'_>; 2] = view(&either);
        match (&short, &either) {
            (
                [Either::Left(n), Either::Right { record: r }],
                [Either::Left(ln), Either::Right { record: lr }],
            ) => {
                assert!(same(n.first, ln.first) && same(n.last, ln.last));
                assert!(same(r.name, lr.name) && same(r.bytes, lr.bytes));
                assert!(borrows(&r.note, &text[..]));
                assert_eq!((r.alias, r.id), (None, 1));
            }
            _ => panic!("variants changed"),
        }

        let list = List {
            head: &text[..1],
            tail: Some(Box::new(List {
                head: &text[4..],
                tail: None,
            })),
        };
        let short: List<'_> = view(&list);
        let (s, l) = (short.tail.unwrap(), list.tail.as_ref().unwrap());
        assert!(same(short.head, list.head) && same(s.head, l.head));
        assert!(s.tail.is_none());
    }
}
