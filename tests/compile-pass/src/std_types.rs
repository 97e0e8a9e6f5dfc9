//! The standard library's types in views, as real crates hold them: borrowing iterators of a
//! lexer, collections of borrowed keys, paths and OS strings, owned std values as plain
//! parameters, and markers for a type a value does not own.

use crate::nested::Name;
use std::borrow::Cow;
use std::cmp::Reverse;
use std::collections::{btree_map, BTreeMap, BTreeSet, BinaryHeap, HashMap, HashSet};
use std::collections::{LinkedList, VecDeque};
use std::ffi::{CStr, OsStr};
use std::iter::{Chain, Enumerate, Skip, Take, Zip};
use std::marker::PhantomData;
use std::path::Path;
use std::slice;
use std::str::{CharIndices, Chars};
use tarnwick::TarnWick;

/// A lexer part-way through its input.
#[derive(TarnWick)]
pub struct Lexer<'a> {
    pub rest: Chars<'a>,
    pub at: CharIndices<'a>,
    pub bytes: slice::Iter<'a, u8>,
    pub numbered: Enumerate<Chars<'a>>,
    /// Adapters over adapters have no conversion; cloning shortens them just the same.
    #[tarnwick(clone)]
    pub window: Take<Skip<slice::Iter<'a, u8>>>,
    pub first: Take<slice::Iter<'a, u8>>,
    pub paired: Zip<slice::Iter<'a, u8>, CharIndices<'a>>,
    pub joined: Chain<Chars<'a>, Chars<'a>>,
    pub keys: btree_map::Keys<'a, String, u32>,
}

/// Collections of borrowed keys and values, and of derived views.
#[derive(TarnWick)]
pub struct Index<'a> {
    pub by_name: HashMap<&'a str, Vec<&'a str>>,
    pub sorted: BTreeMap<&'a str, Cow<'a, str>>,
    pub seen: HashSet<&'a str>,
    pub names: VecDeque<Name<'a>>,
    pub tags: BTreeSet<&'a str>,
    pub history: LinkedList<&'a [u8]>,
    pub queue: BinaryHeap<Reverse<(u32, &'a str)>>,
}

/// Paths and OS strings beside text.
#[derive(TarnWick)]
pub struct Entry<'a> {
    pub path: Cow<'a, Path>,
    pub dir: &'a Path,
    pub os: Cow<'a, OsStr>,
    pub c: Cow<'a, CStr>,
    pub name: &'a str,
}

/// A plain parameter that owned std values take.
#[derive(TarnWick)]
pub struct Labelled<'a, T> {
    pub label: &'a str,
    pub value: T,
}

/// Markers for a `T` that is named but not owned convert whatever `T` is.
#[derive(TarnWick)]
pub struct Handle<'a, T> {
    pub name: &'a str,
    pub _makes: PhantomData<fn() -> T>,
    pub _points: PhantomData<*const T>,
}

#[cfg(test)]
mod tests {
    use super::*;
    use crate::{borrows, same, view};
    use std::cell::Cell;
    use std::ffi::{CString, OsString};
    use std::net::{IpAddr, Ipv4Addr, SocketAddr};
    use std::num::Wrapping;
    use std::path::PathBuf;
    use std::ptr::NonNull;
    use std::time::{Instant, SystemTime};

    #[test]
    fn iterators_in_a_view_go_on_from_the_source_s_position() {
        let text = String::from("let x = 1;");
        let bytes = text.as_bytes();
        let map: BTreeMap<String, u32> = [(String::from("let"), 1)].into_iter().collect();
        let mut lexer = Lexer {
            rest: text.chars(),
            at: text.char_indices(),
            bytes: bytes.iter(),
            numbered: text.chars().enumerate(),
            window: bytes.iter().skip(4).take(3),
            first: bytes.iter().take(3),
            paired: bytes.iter().zip(text.char_indices()),
            joined: text[..3].chars().chain(text[4..].chars()),
            keys: map.keys(),
        };
        lexer.rest.next();
        lexer.at.nth(3);
        lexer.bytes.next();
        lexer.numbered.nth(1);
        lexer.paired.next();
        lexer.joined.nth(2);
        let mut short: Lexer<'_> = view(&lexer);
        assert!(same(short.rest.as_str(), lexer.rest.as_str()));
        assert!(same(short.at.as_str(), lexer.at.as_str()));
        assert!(same(short.bytes.as_slice(), lexer.bytes.as_slice()));
        assert_eq!(short.numbered.next(), Some((2, 't')));
        let window: Vec<&u8> = short.window.collect();
        assert!(window.len() == 3 && same(window[0], &bytes[4]));
        assert!(same(short.first.last().unwrap(), &bytes[2]));
        let (b, (i, c)) = short.paired.clone().next().unwrap();
        assert!(same(b, &bytes[1]) && (i, c) == (1, 'e'));
        assert_eq!(short.joined.collect::<String>(), "x = 1;");
        assert!(same(
            short.keys.clone().next().unwrap(),
            map.keys().next().unwrap()
        ));
    }

    #[test]
    fn collections_in_a_view_point_into_the_source() {
        let text = String::from("ada grace edsger");
        let (ada, grace, edsger) = (&text[..3], &text[4..9], &text[10..]);
        let index = Index {
            by_name: [(ada, vec![grace])].into_iter().collect(),
            sorted: [(grace, Cow::Owned(String::from("hopper")))]
                .into_iter()
                .collect(),
            seen: [edsger].into_iter().collect(),
            names: [Name {
                first: ada,
                last: grace,
            }]
            .into_iter()
            .collect(),
            tags: [ada, edsger].into_iter().collect(),
            history: [text.as_bytes()].into_iter().collect(),
            queue: [Reverse((2, grace)), Reverse((1, ada))]
                .into_iter()
                .collect(),
        };
        let short: Index<'_> = view(&index);
        let (key, values) = short.by_name.iter().next().unwrap();
        assert!(same(*key, ada) && same(values[0], grace));
        let (key, value) = short.sorted.iter().next().unwrap();
        assert!(same(*key, grace) && borrows(value, &*index.sorted[grace]));
        assert!(same(*short.seen.iter().next().unwrap(), edsger));
        assert!(same(short.names[0].first, ada) && same(short.names[0].last, grace));
        let tags: Vec<&str> = short.tags.iter().copied().collect();
        assert!(same(tags[0], ada) && same(tags[1], edsger));
        assert!(same(*short.history.front().unwrap(), text.as_bytes()));
        let Reverse((first, name)) = short.queue.peek().unwrap();
        assert!(*first == 1 && same(*name, ada));
    }

    #[test]
    fn paths_and_os_strings_are_borrowed() {
        let path = PathBuf::from("/srv/data");
        let os = OsString::from("data");
        let c = CString::new("data").unwrap();
        let entry = Entry {
            path: Cow::Owned(path.clone()),
            dir: &path,
            os: Cow::Owned(os.clone()),
            c: Cow::Borrowed(&c),
            name: "data",
        };
        let short: Entry<'_> = view(&entry);
        assert!(borrows(&short.path, &*entry.path));
        assert!(same(short.dir, entry.dir));
        assert!(borrows(&short.os, &*entry.os));
        assert!(borrows(&short.c, &*c));
        assert!(same(short.name, entry.name));
    }

    // Every owned std type that a plain parameter may be, each converted from itself.
    #[test]
    fn owned_std_values_are_plain_parameters() {
        fn labelled<T>(value: T) -> bool
        where
            T: PartialEq + for<'tw> TarnWick<'tw, T>,
        {
            let text = String::from("label");
            let source = Labelled {
                label: &text,
                value,
            };
            let short: Labelled<'_, T> = view(&source);
            same(short.label, source.label) && short.value == source.value
        }
        fn double(x: u8) -> u8 {
            x * 2
        }
        let number = 5u8;
        assert!(labelled(PathBuf::from("/tmp")));
        assert!(labelled(OsString::from("os")));
        assert!(labelled(CString::new("c").unwrap()));
        assert!(labelled(Box::<str>::from("boxed")));
        assert!(labelled(Box::<[u16]>::from(&[1, 2][..])));
        assert!(labelled(Wrapping(250u8)));
        assert!(labelled(Reverse(3i64)));
        assert!(labelled(1u32..4));
        assert!(labelled(1u32..=4));
        assert!(labelled(..));
        assert!(labelled(Ipv4Addr::LOCALHOST));
        assert!(labelled(IpAddr::from([0u16; 8])));
        assert!(labelled(SocketAddr::from(([127, 0, 0, 1], 80))));
        assert!(labelled(Instant::now()));
        assert!(labelled(SystemTime::UNIX_EPOCH));
        assert!(labelled(Cell::new(4u8)));
        assert!(labelled(double as fn(u8) -> u8));
        assert!(labelled(&number as *const u8));
        assert!(labelled(NonNull::from(&number)));
        assert!(labelled(
            [(PathBuf::new(), 1u8)]
                .into_iter()
                .collect::<HashMap<_, _>>()
        ));
    }

    #[test]
    fn markers_convert_for_any_type() {
        // A type with no conversion of its own.
        struct Opaque;
        let text = String::from("handle");
        let handle = Handle::<Opaque> {
            name: &text,
            _makes: PhantomData,
            _points: PhantomData,
        };
        let short: Handle<'_, Opaque> = view(&handle);
        assert!(same(short.name, handle.name));
    }
}
