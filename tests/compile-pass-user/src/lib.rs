//! Uses `tarnwick-compile-pass` from another crate: its macros make types here, its derived
//! types are fields of types derived here, and its generic types are instantiated with types of
//! this crate.

use std::borrow::Cow;
use std::collections::{BTreeMap, HashMap};
use std::iter::Enumerate;
use std::path::{Path, PathBuf};
use std::str::Chars;
use tarnwick::TarnWick;
use tarnwick_compile_pass::bounds::{Cursor, Interval, Lookup, Named, Reader, Shared};
use tarnwick_compile_pass::generic::{Counted, Holder, Maybe};
use tarnwick_compile_pass::nested::{Located, Name};
use tarnwick_compile_pass::plain::Rgb;
use tarnwick_compile_pass::std_types::{Entry, Labelled, Lexer};
use tarnwick_compile_pass::tokens::Token;
use tarnwick_compile_pass::views::{Span, Word};

tarnwick_compile_pass::view_struct! {
    /// A cookie of a request, made by the other crate's macro.
    #[derive(Debug)]
    pub struct Cookie<'a> {
        pub name: &'a str,
        pub value: Cow<'a, str>,
        pub secure: bool,
    }
}

tarnwick_compile_pass::token_enum! {
    pub enum Part {
        Literal(&'a str),
        Escape(char),
        Hole(Option<Name<'a>>),
    }
}

tarnwick_compile_pass::fixed_buffer!(pub Quad, 2 * 2);

tarnwick_compile_pass::code_enum! {
    pub enum Method: u16 {
        Get = 0x1,
        Put = 0x2 | 0x8,
    }
}

tarnwick_compile_pass::holder!(pub Bag<E> = Word<'static>);

tarnwick_compile_pass::with_derive! {
    pub struct Request<'a> {
        pub method: Method,
        pub path: &'a str,
        pub cookies: Vec<Cookie<'a>>,
        pub at: Span<'a>,
    }
}

tarnwick_compile_pass::relay_view!(pub Relay { from: &'a str, via: Option<&'a [u8]> });

/// Types of the other crate as fields of a type derived here.
#[derive(TarnWick)]
pub struct Page<'a> {
    pub title: Word<'a>,
    pub body: Vec<Token<'a>>,
    pub theme: Rgb,
    pub author: Located<'a, u16>,
}

/// A generic type of the other crate holding a view of this one.
#[derive(TarnWick)]
#[tarnwick(may_borrow(T))]
pub struct Batch<T> {
    pub items: Holder<T>,
    pub last: Maybe<T>,
}

/// The other crate's borrowing parameter, given the standard library's borrowing types and
/// derived views. Converting `Counted<X>` asks, besides `X` from the source's `X`, the same
/// conversion in reverse, which an impl stating that its source outlives the view could not
/// meet here.
#[derive(TarnWick)]
pub struct Uses<'a> {
    pub text: Counted<&'a str>,
    pub cow: Counted<Cow<'a, str>>,
    pub bytes: Counted<&'a [u8]>,
    pub maybe: Counted<Option<&'a str>>,
    pub pair: Counted<(&'a str, u8)>,
    pub name: Counted<Name<'a>>,
    pub cookie: Option<Counted<Cookie<'a>>>,
    pub path: Counted<Cow<'a, Path>>,
    pub chars: Counted<Enumerate<Chars<'a>>>,
    pub words: Counted<Vec<&'a str>>,
    pub sorted: Counted<BTreeMap<&'a str, &'a str>>,
    pub cookies: Counted<HashMap<&'a str, Cookie<'a>>>,
}

/// The other crate's views of std types inside a view of this one, and an owned std value as
/// the other crate's plain parameter.
#[derive(TarnWick)]
pub struct Workspace<'a> {
    pub root: Labelled<'a, PathBuf>,
    pub entry: Entry<'a>,
    pub lexer: Option<Lexer<'a>>,
}

/// The other crate's types with bounds and where clauses, given std's types and its views.
#[derive(TarnWick)]
pub struct Shelf<'a> {
    pub shared: Shared<'a, Cow<'a, str>>,
    pub span: Shared<'a, Span<'a>>,
    pub cursor: Cursor<std::slice::Iter<'a, u8>>,
    pub interval: Interval<u32>,
    pub reader: Reader<'a, &'a str>,
    pub named: Named<'a, PathBuf>,
    pub lookup: Lookup<'a, u8, Cow<'a, str>>,
}

/// A borrowing parameter of this crate given to the other crate's bounded one: the source's
/// `Shared<'tw_inner, TTWParamC>` is a type because `TTWParamC: Clone` is carried.
#[derive(TarnWick)]
#[tarnwick(may_borrow(T))]
pub struct Pinned<'a, T>
where
    T: Clone,
{
    pub first: Shared<'a, T>,
    pub rest: Vec<Shared<'a, T>>,
}

#[cfg(test)]
mod tests {
    use super::*;
    use tarnwick_compile_pass::{borrows, same, view};

    #[test]
    fn types_made_by_the_other_crate_s_macros() {
        let text = String::from("GET /index; sid=42");
        let cookie = Cookie {
            name: &text[12..15],
            value: Cow::Borrowed(&text[16..]),
            secure: true,
        };
        let short: Cookie<'_> = view(&cookie);
        assert!(same(short.name, cookie.name) && borrows(&short.value, &text[16..]));
        assert!(short.secure);

        let parts = [
            Part::Literal(&text[..3]),
            Part::Escape('\n'),
            Part::Hole(Some(Name {
                first: &text[4..5],
                last: &text[5..10],
            })),
        ];
        let short: [Part<'_>; 3] = view(&parts);
        match (&short, &parts) {
            (
                [Part::Literal(l), Part::Escape('\n'), Part::Hole(Some(n))],
                [_, _, Part::Hole(Some(ln))],
            ) => {
                assert!(same(*l, &text[..3]));
                assert!(same(n.first, ln.first) && same(n.last, ln.last));
            }
            _ => panic!("variants changed"),
        }

        let quad = Quad {
            parts: [&text[..1], &text[1..2], &text[2..3], &text[3..]],
            raw: [7; 8],
        };
        let short: Quad<'_> = view(&quad);
        assert!(same(short.parts[3], quad.parts[3]));
        assert_eq!(short.raw, [7; 8]);
        assert_eq!(view::<Method, _>(&Method::Put) as u16, 10);

        let bag = Bag {
            value: &text[..3],
            more: vec![&text[4..]],
        };
        let short: Bag<&str> = view(&bag);
        assert!(same(short.value, bag.value) && same(short.more[0], bag.more[0]));
        let words: Bag = Bag {
            value: Word("static"),
            more: vec![],
        };
        let short: Bag<Word<'_>> = view(&words);
        assert!(same(short.value.0, "static"));

        let relay = Relay {
            from: &text[..3],
            via: Some(text.as_bytes()),
        };
        let short: Relay<'_> = view(&relay);
        assert!(same(short.from, relay.from) && same(short.via.unwrap(), text.as_bytes()));
    }

    #[test]
    fn the_other_crate_s_types_nest_in_types_derived_here() {
        let text = String::from("PUT /a; k=v");
        let request = Request {
            method: Method::Put,
            path: &text[4..6],
            cookies: vec![Cookie {
                name: &text[8..9],
                value: Cow::Owned(String::from("v")),
                secure: false,
            }],
            at: Span {
                text: &text[..3],
                start: 0,
                end: 3,
            },
        };
        let short: Request<'_> = view(&request);
        assert_eq!(short.method, Method::Put);
        assert!(same(short.path, request.path));
        assert!(same(short.cookies[0].name, request.cookies[0].name));
        assert!(borrows(&short.cookies[0].value, &*request.cookies[0].value));
        assert!(same(short.at.text, request.at.text));

        let page = Page {
            title: Word(&text[..3]),
            body: vec![Token::Ident(&text[4..]), Token::Punct(';')],
            theme: Rgb { r: 0, g: 0, b: 9 },
            author: Located {
                at: Span {
                    text: &text[8..],
                    start: 8,
                    end: 11,
                },
                item: 7,
            },
        };
        let short: Page<'_> = view(&page);
        assert!(same(short.title.0, page.title.0));
        match (&short.body[..], &page.body[..]) {
            ([Token::Ident(s), Token::Punct(';')], [Token::Ident(l), _]) => assert!(same(*s, *l)),
            _ => panic!("tokens changed"),
        }
        assert_eq!(short.theme, page.theme);
        assert!(same(short.author.at.text, page.author.at.text));
        assert_eq!(short.author.item, 7);
    }

    #[test]
    fn the_other_crate_s_borrowing_parameter_takes_std_borrowing_types() {
        let text = String::from("sid=42; path=/");
        let uses = Uses {
            text: Counted {
                value: &text[..3],
                n: 1,
            },
            cow: Counted {
                value: Cow::Owned(String::from("42")),
                n: 2,
            },
            bytes: Counted {
                value: text.as_bytes(),
                n: 3,
            },
            maybe: Counted {
                value: Some(&text[8..12]),
                n: 4,
            },
            pair: Counted {
                value: (&text[13..], 9),
                n: 5,
            },
            name: Counted {
                value: Name {
                    first: &text[..1],
                    last: &text[1..3],
                },
                n: 6,
            },
            cookie: Some(Counted {
                value: Cookie {
                    name: &text[8..12],
                    value: Cow::Borrowed(&text[13..]),
                    secure: true,
                },
                n: 7,
            }),
            path: Counted {
                value: Cow::Owned(PathBuf::from("/srv")),
                n: 8,
            },
            chars: Counted {
                value: text.chars().enumerate(),
                n: 9,
            },
            words: Counted {
                value: vec![&text[..3]],
                n: 10,
            },
            sorted: Counted {
                value: [(&text[..3], &text[4..6])].into_iter().collect(),
                n: 11,
            },
            cookies: Counted {
                value: [(
                    &text[..3],
                    Cookie {
                        name: &text[..3],
                        value: Cow::Owned(String::from("42")),
                        secure: false,
                    },
                )]
                .into_iter()
                .collect(),
                n: 12,
            },
        };
        let mut short: Uses<'_> = view(&uses);
        assert!(same(short.text.value, uses.text.value));
        assert!(borrows(&short.cow.value, &*uses.cow.value));
        assert!(same(short.bytes.value, uses.bytes.value));
        assert!(same(short.maybe.value.unwrap(), uses.maybe.value.unwrap()));
        assert!(same(short.pair.value.0, uses.pair.value.0));
        assert_eq!(short.pair.value.1, 9);
        let (n, l) = (&short.name.value, &uses.name.value);
        assert!(same(n.first, l.first) && same(n.last, l.last));
        let (c, l) = (short.cookie.unwrap(), uses.cookie.as_ref().unwrap());
        assert!(same(c.value.name, l.value.name) && borrows(&c.value.value, &text[13..]));
        let counts = [
            short.text.n,
            short.cow.n,
            short.bytes.n,
            short.maybe.n,
            short.pair.n,
        ];
        assert_eq!((counts, short.name.n, c.n), ([1, 2, 3, 4, 5], 6, 7));
        assert!(borrows(&short.path.value, &*uses.path.value));
        assert_eq!(short.chars.value.nth(1), Some((1, 'i')));
        assert!(same(short.words.value[0], uses.words.value[0]));
        let (key, value) = short.sorted.value.iter().next().unwrap();
        assert!(same(*key, &text[..3]) && same(*value, &text[4..6]));
        let (key, cookie) = short.cookies.value.iter().next().unwrap();
        let source = &uses.cookies.value[&text[..3]];
        assert!(same(*key, &text[..3]) && same(cookie.name, source.name));
        assert!(borrows(&cookie.value, &*source.value));
        let counts = [short.path.n, short.chars.n, short.words.n, short.sorted.n];
        assert_eq!((counts, short.cookies.n), ([8, 9, 10, 11], 12));
    }

    #[test]
    fn the_other_crate_s_std_views_nest_in_views_of_this_one() {
        let path = PathBuf::from("/srv/site");
        let text = String::from("fn main");
        let workspace = Workspace {
            root: Labelled {
                label: &text[..2],
                value: path.clone(),
            },
            entry: Entry {
                path: Cow::Borrowed(&path),
                dir: &path,
                os: Cow::Borrowed(path.as_os_str()),
                c: Cow::Owned(std::ffi::CString::new("site").unwrap()),
                name: &text[3..],
            },
            lexer: None,
        };
        let short: Workspace<'_> = view(&workspace);
        assert!(same(short.root.label, workspace.root.label) && short.root.value == path);
        assert!(borrows(&short.entry.path, &path) && same(short.entry.dir, &*path));
        assert!(borrows(&short.entry.os, path.as_os_str()));
        assert!(borrows(&short.entry.c, &*workspace.entry.c));
        assert!(same(short.entry.name, workspace.entry.name) && short.lexer.is_none());
    }

    #[test]
    fn the_other_crate_s_bounded_types_take_std_types_and_views_of_this_one() {
        let text = String::from("sid=42; path=/");
        let bytes = [4u8, 5];
        let shelf = Shelf {
            shared: Shared {
                name: &text[..3],
                item: Cow::Borrowed(&text[8..]),
            },
            span: Shared {
                name: &text[8..12],
                item: Span {
                    text: &text[..3],
                    start: 0,
                    end: 3,
                },
            },
            cursor: Cursor {
                iter: bytes.iter(),
                taken: 0,
            },
            interval: Interval { low: 1, high: 2 },
            reader: Reader {
                head: &text[..3],
                source: &text[4..],
            },
            named: Named {
                name: &text[8..12],
                value: PathBuf::from("/srv"),
            },
            lookup: Lookup::Found([(1, Cow::Borrowed(&text[4..6]))].into_iter().collect()),
        };
        let mut short: Shelf<'_> = view(&shelf);
        assert!(borrows(&short.shared.item, &text[8..]));
        assert!(same(short.span.item.text, &text[..3]) && short.span.item.end == 3);
        assert_eq!(short.cursor.iter.next(), Some(&4));
        assert_eq!((short.interval.low, short.interval.high), (1, 2));
        assert!(same(short.reader.source, shelf.reader.source));
        assert!(same(short.named.name, &text[8..12]) && short.named.value == shelf.named.value);
        match &short.lookup {
            Lookup::Found(map) => assert!(borrows(&map[&1], &text[4..6])),
            Lookup::Missing(_) => panic!("variant changed"),
        }

        let pinned = Pinned {
            first: Shared {
                name: &text[..3],
                item: &text[4..6],
            },
            rest: vec![Shared {
                name: &text[8..12],
                item: &text[13..],
            }],
        };
        let short: Pinned<'_, &str> = view(&pinned);
        assert!(same(short.first.item, pinned.first.item));
        assert!(same(short.rest[0].item, pinned.rest[0].item));
    }

    #[test]
    fn the_other_crate_s_generics_hold_views_of_this_one() {
        let text = String::from("a=1; b=2");
        let batch = Batch {
            items: Holder {
                inner: Cookie {
                    name: &text[..1],
                    value: Cow::Borrowed(&text[2..3]),
                    secure: false,
                },
                all: vec![],
                first: None,
            },
            last: Maybe::Just(Cookie {
                name: &text[5..6],
                value: Cow::Owned(String::from("2")),
                secure: true,
            }),
        };
        let short: Batch<Cookie<'_>> = view(&batch);
        assert!(same(short.items.inner.name, batch.items.inner.name));
        assert!(borrows(&short.items.inner.value, &text[2..3]));
        match (&short.last, &batch.last) {
            (Maybe::Just(s), Maybe::Just(l)) => {
                assert!(same(s.name, l.name) && borrows(&s.value, &*l.value) && s.secure);
            }
            _ => panic!("variant changed"),
        }

        let plain = Batch {
            items: Holder {
                inner: 1u8,
                all: vec![2],
                first: Some(3),
            },
            last: Maybe::Nothing,
        };
        let short: Batch<u8> = view(&plain);
        assert_eq!((short.items.inner, short.items.first), (1, Some(3)));
        assert!(matches!(short.last, Maybe::Nothing));
    }
}
