//! Enums of borrowed tokens, as lexers, parsers and event readers write them.

use std::borrow::Cow;
use tarnwick::TarnWick;

#[derive(Debug, TarnWick)]
pub enum Token<'a> {
    Ident(&'a str),
    Number { text: &'a str, value: i64 },
    Str(Cow<'a, str>),
    Punct(char),
    Eof,
}

#[derive(Debug, TarnWick)]
pub enum Json<'a> {
    Null,
    Bool(bool),
    Num(f64),
    Str(Cow<'a, str>),
    Arr(Vec<Json<'a>>),
    Obj(Vec<(&'a str, Json<'a>)>),
}

#[derive(Debug, TarnWick)]
pub enum Event<'a> {
    Start {
        tag: &'a str,
        attrs: Vec<(&'a str, Cow<'a, str>)>,
    },
    Text(&'a str),
    End(&'a str),
}

#[derive(Debug, TarnWick)]
#[repr(u8)]
pub enum Chunk<'a> {
    Borrowed(&'a [u8]),
    Owned(#[tarnwick(clone)] Vec<u8>),
    Gap,
}

#[derive(Debug, TarnWick)]
pub enum Arg<'a> {
    Flag(&'a str),
    Opt {
        name: &'a str,
        value: Option<&'a str>,
    },
    Positional(#[tarnwick(clone)] String, usize),
}

#[cfg(test)]
mod tests {
    use super::*;
    use crate::{borrows, same, view};

    #[test]
    fn every_variant_borrows_from_its_source() {
        let src = String::from("let answer = 42;");
        let tokens = vec![
            Token::Ident(&src[..3]),
            Token::Ident(&src[4..10]),
            Token::Punct('='),
            Token::Number {
                text: &src[13..15],
                value: 42,
            },
            Token::Str(Cow::Owned(String::from("lit"))),
            Token::Eof,
        ];
        let short: Vec<Token<'_>> = view(&tokens);
        assert_eq!(short.len(), tokens.len());
        for (s, l) in short.iter().zip(tokens.iter()) {
            match (s, l) {
                (Token::Ident(s), Token::Ident(l)) => assert!(same(*s, *l)),
                (Token::Number { text: s, value: a }, Token::Number { text: l, value: b }) => {
                    assert!(same(*s, *l));
                    assert_eq!(a, b);
                }
                (Token::Str(s), Token::Str(l)) => assert!(borrows(s, &**l)),
                (Token::Punct(a), Token::Punct(b)) => assert_eq!(a, b),
                (Token::Eof, Token::Eof) => {}
                _ => panic!("variant changed: {:?} from {:?}", s, l),
            }
        }
    }

    #[test]
    fn recursive_trees_are_rebuilt_node_by_node() {
        let src = String::from(r#"{"k": ["v", 1, true, null]}"#);
        let json = Json::Obj(vec![(
            &src[2..3],
            Json::Arr(vec![
                Json::Str(Cow::Borrowed(&src[8..9])),
                Json::Num(1.0),
                Json::Bool(true),
                Json::Null,
            ]),
        )]);
        let short: Json<'_> = view(&json);
        let (key, items) = match (&short, &json) {
            (Json::Obj(s), Json::Obj(l)) => {
                assert!(same(s[0].0, l[0].0));
                match &s[0].1 {
                    Json::Arr(items) => (s[0].0, items),
                    _ => panic!("inner array changed"),
                }
            }
            _ => panic!("object changed"),
        };
        assert_eq!(key, "k");
        assert!(matches!(&items[0], Json::Str(v) if borrows(v, &src[8..9])));
        assert!(matches!(items[1], Json::Num(n) if n == 1.0));
        assert!(matches!(items[2], Json::Bool(true)));
        assert!(matches!(items[3], Json::Null));

        let events = [
            Event::Start {
                tag: &src[2..3],
                attrs: vec![(&src[..1], Cow::Owned(String::from("x")))],
            },
            Event::Text(&src[5..]),
            Event::End(&src[2..3]),
        ];
        let short: [Event<'_>; 3] = view(&events);
        match (&short, &events) {
            (
                [Event::Start { tag, attrs }, Event::Text(t), Event::End(e)],
                [Event::Start {
                    tag: ltag,
                    attrs: lattrs,
                }, Event::Text(lt), Event::End(le)],
            ) => {
                assert!(same(*tag, *ltag));
                assert!(same(attrs[0].0, lattrs[0].0));
                assert!(borrows(&attrs[0].1, &*lattrs[0].1));
                assert!(same(*t, *lt) && same(*e, *le));
            }
            _ => panic!("events changed"),
        }
    }

    #[test]
    fn cloned_fields_in_variants_are_equal_copies() {
        let bytes = vec![9u8, 8, 7];
        let chunks = [
            Chunk::Borrowed(&bytes),
            Chunk::Owned(bytes.clone()),
            Chunk::Gap,
        ];
        let short: [Chunk<'_>; 3] = view(&chunks);
        match (&short, &chunks) {
            (
                [Chunk::Borrowed(b), Chunk::Owned(o), Chunk::Gap],
                [Chunk::Borrowed(lb), Chunk::Owned(lo), _],
            ) => {
                assert!(same(*b, *lb));
                assert_eq!(o, lo);
                assert_ne!(o.as_ptr(), lo.as_ptr());
            }
            _ => panic!("chunks changed"),
        }

        let line = String::from("--out=dir -v file");
        let args = vec![
            Arg::Opt {
                name: &line[2..5],
                value: Some(&line[6..9]),
            },
            Arg::Flag(&line[10..12]),
            Arg::Positional(String::from(&line[13..]), 2),
        ];
        let short: Vec<Arg<'_>> = view(&args);
        match (&short[..], &args[..]) {
            (
                [Arg::Opt { name, value }, Arg::Flag(f), Arg::Positional(p, i)],
                [Arg::Opt {
                    name: lname,
                    value: lvalue,
                }, Arg::Flag(lf), Arg::Positional(lp, _)],
            ) => {
                assert!(same(*name, *lname));
                assert!(same(value.unwrap(), lvalue.unwrap()));
                assert!(same(*f, *lf));
                assert_eq!((p, *i), (lp, 2));
            }
            _ => panic!("args changed"),
        }
    }
}
