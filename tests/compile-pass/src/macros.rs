//! Types made by `macro_rules!`. Fragments other than identifiers reach the derive wrapped in
//! invisible groups, so every field type and expression here arrives in one.
//!
//! The macros are exported: `tarnwick-compile-pass-user` makes its own types with them. They
//! name the derive in two ways, by the user's own `tarnwick` and through `$crate`; either way
//! the generated impl names `tarnwick::TarnWick` where the macro is used.

/// A view struct with the lifetime `'a`, whose fields the caller writes in terms of it.
#[macro_export]
macro_rules! view_struct {
    ($(#[$meta:meta])* $vis:vis struct $name:ident<'a> { $($fvis:vis $field:ident: $ty:ty),* $(,)? }) => {
        $(#[$meta])*
        #[derive(tarnwick::TarnWick)]
        $vis struct $name<'a> {
            $($fvis $field: $ty,)*
        }
    };
}

/// An enum of one-field variants with the lifetime `'a`.
#[macro_export]
macro_rules! token_enum {
    ($vis:vis enum $name:ident { $($variant:ident($ty:ty)),* $(,)? }) => {
        #[derive($crate::__private::TarnWick)]
        $vis enum $name<'a> {
            $($variant($ty),)*
        }
    };
}

/// A fixed buffer whose lengths are expressions.
#[macro_export]
macro_rules! fixed_buffer {
    ($vis:vis $name:ident, $len:expr) => {
        #[derive(tarnwick::TarnWick)]
        $vis struct $name<'a> {
            pub parts: [&'a str; $len],
            pub raw: [u8; $len * 2],
        }
    };
}

/// A fieldless plain enum with discriminants given as expressions.
#[macro_export]
macro_rules! code_enum {
    ($vis:vis enum $name:ident: $repr:ident { $($variant:ident = $value:expr),* $(,)? }) => {
        #[derive(Clone, Copy, Debug, PartialEq, tarnwick::TarnWick)]
        #[repr($repr)]
        $vis enum $name {
            $($variant = $value,)*
        }
    };
}

/// A container over one borrowing parameter named by the caller.
#[macro_export]
macro_rules! holder {
    ($vis:vis $name:ident<$param:ident> = $default:ty) => {
        #[derive(tarnwick::TarnWick)]
        #[tarnwick(may_borrow($param))]
        $vis struct $name<$param = $default> {
            pub value: $param,
            pub more: Vec<$param>,
        }
    };
}

/// Adds the derive to whole items.
#[macro_export]
macro_rules! with_derive {
    ($($item:item)*) => {
        $(
            #[derive(tarnwick::TarnWick)]
            $item
        )*
    };
}

/// Passes its field types on to `view_struct!`, so that they arrive twice wrapped.
#[macro_export]
macro_rules! relay_view {
    ($vis:vis $name:ident { $($field:ident: $ty:ty),* }) => {
        $crate::view_struct! {
            #[derive(Debug)]
            $vis struct $name<'a> { $(pub $field: $ty),* }
        }
    };
}

view_struct! {
    /// Made by `view_struct!`.
    #[derive(Debug)]
    pub struct Entry<'a> {
        pub key: &'a str,
        pub value: std::borrow::Cow<'a, [u8]>,
        pub(crate) rank: u32,
    }
}

token_enum! {
    pub enum Piece {
        Word(&'a str),
        Number(u64),
        Quoted(Option<std::borrow::Cow<'a, str>>),
    }
}

fixed_buffer!(pub Triple, 1 + 2);

code_enum! {
    pub enum Flag: u8 {
        Read = 1 << 0,
        Write = 1 << 1,
        Exec = 4,
    }
}

holder!(pub Slot<T> = u8);

with_derive! {
    pub struct Wrapped<'a> {
        pub text: &'a str,
    }

    pub enum Shape<'a> {
        Point,
        Label(&'a str),
    }
}

relay_view!(pub Relayed { name: &'a str, tags: Vec<&'a str> });

/// A view whose lifetime the caller names: `$l:lifetime` arrives in an invisible group too.
#[macro_export]
macro_rules! named_lifetime_view {
    ($vis:vis $name:ident<$l:lifetime>) => {
        #[derive(tarnwick::TarnWick)]
        $vis struct $name<$l> {
            pub text: &$l str,
            pub rest: Option<std::borrow::Cow<$l, str>>,
        }
    };
}

named_lifetime_view!(pub Named<'x>);

#[cfg(test)]
mod tests {
    use super::*;
    use crate::{borrows, same, view};
    use std::borrow::Cow;

    #[test]
    fn lifetime_fragments_are_read_like_written_lifetimes() {
        let text = String::from("capstan");
        let long = Named {
            text: &text[..3],
            rest: Some(Cow::Borrowed(&text[3..])),
        };
        let short: Named<'_> = view(&long);
        assert!(same(short.text, long.text));
        match (&short.rest, &long.rest) {
            (Some(s), Some(l)) => assert!(borrows(s, &**l)),
            _ => panic!("rest lost"),
        }
    }

    #[test]
    fn macro_made_types_convert_like_written_ones() {
        let text = String::from("windlass");
        let entry = Entry {
            key: &text[..4],
            value: Cow::Borrowed(text.as_bytes()),
            rank: 3,
        };
        let short: Entry<'_> = view(&entry);
        assert!(same(short.key, entry.key) && borrows(&short.value, text.as_bytes()));
        assert_eq!(short.rank, 3);

        let pieces = [
            Piece::Word(&text[..4]),
            Piece::Number(12),
            Piece::Quoted(Some(Cow::Owned(String::from("q")))),
        ];
        let short: [Piece<'_>; 3] = view(&pieces);
        match (&short, &pieces) {
            (
                [Piece::Word(w), Piece::Number(12), Piece::Quoted(Some(q))],
                [_, _, Piece::Quoted(Some(lq))],
            ) => {
                assert!(same(*w, &text[..4]) && borrows(q, &**lq));
            }
            _ => panic!("variants changed"),
        }

        let triple = Triple {
            parts: [&text[..1], &text[1..2], &text[2..]],
            raw: [0, 1, 2, 3, 4, 5],
        };
        let short: Triple<'_> = view(&triple);
        assert!(same(short.parts[2], triple.parts[2]));
        assert_eq!(short.raw, triple.raw);

        assert_eq!(view::<Flag, _>(&Flag::Write), Flag::Write);
        assert_eq!(Flag::Exec as u8 | Flag::Read as u8, 5);

        let slot = Slot {
            value: &text[..1],
            more: vec![&text[1..]],
        };
        let short: Slot<&str> = view(&slot);
        assert!(same(short.value, slot.value) && same(short.more[0], slot.more[0]));
        let plain: Slot = Slot {
            value: 1,
            more: vec![2],
        };
        let short: Slot = view(&plain);
        assert_eq!((short.value, short.more), (1, vec![2]));

        let wrapped = Wrapped { text: &text };
        assert!(same(view::<Wrapped<'_>, _>(&wrapped).text, wrapped.text));
        let shapes = [Shape::Point, Shape::Label(&text[3..])];
        match view::<[Shape<'_>; 2], _>(&shapes) {
            [Shape::Point, Shape::Label(l)] => assert!(same(l, &text[3..])),
            _ => panic!("variants changed"),
        }

        let relayed = Relayed {
            name: &text[..2],
            tags: vec![&text[2..]],
        };
        let short: Relayed<'_> = view(&relayed);
        assert!(same(short.name, relayed.name) && same(short.tags[0], relayed.tags[0]));
    }
}
