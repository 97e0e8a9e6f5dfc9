//! Zero-copy views with one lifetime: borrowed text and bytes, `Cow`, and the std containers
//! around them.

use std::borrow::Cow;
use std::marker::PhantomData;
use tarnwick::TarnWick;

#[derive(Debug, TarnWick)]
pub struct Word<'a>(pub &'a str);

#[derive(Debug, TarnWick)]
pub struct Record<'a> {
    pub name: &'a str,
    pub bytes: &'a [u8],
    pub note: Cow<'a, str>,
    pub alias: Option<&'a str>,
    pub id: u32,
}

#[derive(Clone, Copy, Debug, PartialEq, TarnWick)]
pub struct Span<'a> {
    pub text: &'a str,
    pub start: usize,
    pub end: usize,
}

#[derive(TarnWick)]
pub struct Header<'a> {
    pub key: Cow<'a, str>,
    pub values: Vec<&'a str>,
    pub raw: Cow<'a, [u8]>,
}

#[derive(TarnWick)]
pub struct Pieces<'a> {
    pub pair: (&'a str, &'a [u8]),
    pub three: [&'a str; 3],
    pub parsed: Result<&'a str, u16>,
    pub boxed: Box<&'a str>,
}

/// A `'static` field owes nothing to the source's lifetime and is copied as it is.
#[derive(TarnWick)]
pub struct Fixed<'a> {
    pub unit: &'static str,
    pub value: &'a str,
}

#[derive(TarnWick)]
pub struct Packet<'a> {
    #[tarnwick(clone)]
    pub owner: String,
    pub body: &'a [u8],
    #[tarnwick(clone)]
    pub tags: Vec<String>,
    pub seq: u64,
}

#[derive(TarnWick)]
pub struct Marker<'a> {
    pub _lent: PhantomData<&'a ()>,
}

#[derive(TarnWick)]
pub struct Both<'a>(pub &'a str, pub u64, pub Cow<'a, [u8]>);

#[derive(TarnWick)]
pub struct Lines<'a> {
    pub all: Vec<Cow<'a, str>>,
    pub last: Option<Box<Cow<'a, str>>>,
}

#[cfg(test)]
mod tests {
    use super::*;
    use crate::{borrows, same, view};

    #[test]
    fn text_and_bytes_point_into_the_source() {
        let text = String::from("keel and mast");
        let word = Word(&text[..4]);
        let short: Word<'_> = view(&word);
        assert!(same(short.0, word.0));

        let long = Record {
            name: &text[..4],
            bytes: &text.as_bytes()[5..8],
            note: Cow::Owned(String::from("owned note")),
            alias: Some(&text[9..]),
            id: 9,
        };
        let short: Record<'_> = view(&long);
        assert!(same(short.name, long.name));
        assert!(same(short.bytes, long.bytes));
        assert!(borrows(&short.note, &*long.note));
        assert!(same(short.alias.unwrap(), long.alias.unwrap()));
        assert_eq!(short.id, 9);

        let span = Span {
            text: &text[4..],
            start: 4,
            end: 13,
        };
        let short: Span<'_> = view(&span);
        assert!(same(short.text, span.text));
        assert_eq!(short, span);
    }

    #[test]
    fn containers_keep_their_shape_and_borrow_inside() {
        let text = String::from("anchor");
        let bytes = vec![1u8, 2, 3];
        let header = Header {
            key: Cow::Borrowed(&text[..3]),
            values: vec![&text[1..], &text[2..]],
            raw: Cow::Owned(bytes.clone()),
        };
        let short: Header<'_> = view(&header);
        assert!(borrows(&short.key, &*header.key));
        assert!(same(short.values[0], header.values[0]));
        assert!(same(short.values[1], header.values[1]));
        assert!(borrows(&short.raw, &*header.raw));

        let pieces = Pieces {
            pair: (&text[..1], bytes.as_slice()),
            three: [&text[1..2], &text[2..3], &text[3..]],
            parsed: Ok(&text[4..]),
            boxed: Box::new(&text[5..]),
        };
        let short: Pieces<'_> = view(&pieces);
        assert!(same(short.pair.0, pieces.pair.0));
        assert!(same(short.pair.1, pieces.pair.1));
        for (s, l) in short.three.iter().zip(pieces.three.iter()) {
            assert!(same(*s, *l));
        }
        assert!(same(short.parsed.unwrap(), pieces.parsed.unwrap()));
        assert!(same(*short.boxed, *pieces.boxed));
        let failed = Pieces {
            parsed: Err(404),
            ..pieces
        };
        let short: Pieces<'_> = view(&failed);
        assert_eq!(short.parsed, Err(404));

        let lines = Lines {
            all: vec![Cow::Owned(String::from("one")), Cow::Borrowed(&text[..])],
            last: Some(Box::new(Cow::Owned(String::from("two")))),
        };
        let short: Lines<'_> = view(&lines);
        assert!(borrows(&short.all[0], &*lines.all[0]));
        assert!(borrows(&short.all[1], &text[..]));
        let (s, l) = (short.last.unwrap(), lines.last.as_ref().unwrap());
        assert!(borrows(&s, &***l));
    }

    #[test]
    fn copied_and_cloned_fields_equal_the_source() {
        let text = String::from("mooring");
        let fixed = Fixed {
            unit: "knots",
            value: &text,
        };
        let short: Fixed<'_> = view(&fixed);
        assert!(same(short.unit, "knots"));
        assert!(same(short.value, fixed.value));

        let packet = Packet {
            owner: String::from("harbourmaster"),
            body: text.as_bytes(),
            tags: vec![String::from("a"), String::from("b")],
            seq: 77,
        };
        let short: Packet<'_> = view(&packet);
        assert_eq!(short.owner, packet.owner);
        assert_ne!(short.owner.as_ptr(), packet.owner.as_ptr());
        assert_eq!(short.tags, packet.tags);
        assert!(same(short.body, packet.body));
        assert_eq!(short.seq, 77);

        let both = Both(&text[1..], 5, Cow::Borrowed(text.as_bytes()));
        let short: Both<'_> = view(&both);
        assert!(same(short.0, both.0));
        assert_eq!(short.1, 5);
        assert!(borrows(&short.2, text.as_bytes()));

        let _: Marker<'_> = view(&Marker { _lent: PhantomData });
    }
}
