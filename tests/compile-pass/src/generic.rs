//! Type parameters: plain ones, which must convert from themselves, and borrowing ones, whose
//! source may hold longer borrows than the view.

use std::fmt::Debug;
use std::marker::PhantomData;
use tarnwick::TarnWick;

#[derive(TarnWick)]
pub struct Keyed<'a, K, V> {
    pub key: K,
    pub value: V,
    pub label: &'a str,
}

#[derive(TarnWick)]
#[tarnwick(may_borrow(T))]
pub struct Holder<T> {
    pub inner: T,
    pub all: Vec<T>,
    pub first: Option<T>,
}

/// A borrowing parameter beside a copied field: the shape that other crates fill with the
/// standard library's borrowing types (`tarnwick-compile-pass-user`'s `Uses`).
#[derive(Debug, TarnWick)]
#[tarnwick(may_borrow(T))]
pub struct Counted<T> {
    pub value: T,
    pub n: u8,
}

/// The compiler's own derives beside the type-level list. rustc 1.63's `PartialEq` and `Eq`
/// copy a marker written on the parameter into impls of their own, where it is unknown; the
/// list is what works there.
#[derive(Clone, Debug, PartialEq, Eq, PartialOrd, Ord, Hash, TarnWick)]
#[tarnwick(may_borrow(T))]
pub struct Compared<T> {
    pub value: T,
    pub rank: u8,
}

#[derive(TarnWick)]
#[tarnwick(may_borrow(K, V))]
pub struct Map<K, V> {
    pub entries: Vec<(K, V)>,
}

#[derive(TarnWick)]
pub struct Boxed<'a, #[tarnwick(may_borrow)] T> {
    pub label: &'a str,
    pub value: Box<T>,
}

/// Marked both ways, among plain parameters that keep their bounds.
#[derive(TarnWick)]
#[tarnwick(may_borrow(B))]
pub struct Mixed<'a, P: Copy + Debug, #[tarnwick(may_borrow)] B, Q = u8> {
    pub plain: P,
    pub lent: B,
    pub other: Q,
    pub text: &'a str,
}

#[derive(TarnWick)]
#[tarnwick(may_borrow(T))]
pub enum Maybe<T> {
    Just(T),
    Nothing,
}

#[derive(TarnWick)]
pub enum Choice<'a, L, R> {
    Left(L),
    Right(R),
    Neither(&'a str),
}

/// A plain `?Sized` parameter keeps its bound, so the view can be of `str`, a slice or a trait
/// object.
#[derive(TarnWick)]
pub struct Unsized<'a, T: ?Sized> {
    pub r: &'a T,
}

/// A borrowing parameter loses `?Sized` in the impl (its substitute has to be a value), and a
/// bound naming the lifetime is written with the view's lifetime.
#[derive(TarnWick)]
#[tarnwick(may_borrow(T))]
pub struct Lent<'a, T: ?Sized + 'a> {
    pub value: Box<T>,
    pub note: &'a str,
}

/// A `+` after the last bound is valid Rust, and the impl's parameters repeat it.
#[derive(TarnWick)]
pub struct TrailingPlus<'a, T: Copy + Debug +> {
    pub value: T,
    pub text: &'a str,
}

#[derive(Clone, Copy, TarnWick)]
pub struct PlainTrailingPlus<T: Copy +>(pub T);

#[derive(TarnWick)]
pub struct Typed<'a, T> {
    pub raw: &'a [u8],
    pub _kind: PhantomData<T>,
}

/// The forms of the type-level list that are accepted besides `may_borrow(A, B)`. Those that
/// mark nothing, or a name that is no parameter, compile with a warning (`deprecated`: see
/// tests/compile-fail/warnings.rs), which is not what this crate checks.
#[allow(deprecated)]
pub mod list_forms {
    use tarnwick::TarnWick;

    #[derive(TarnWick)]
    #[tarnwick(may_borrow(T,))]
    pub struct Trailing<T>(pub T);

    #[derive(TarnWick)]
    #[tarnwick(may_borrow[T])]
    pub struct Brackets<T>(pub T);

    #[derive(TarnWick)]
    #[tarnwick(may_borrow{T})]
    pub struct Braces<T>(pub T);

    #[derive(TarnWick)]
    #[tarnwick(may_borrow(A))]
    #[tarnwick(may_borrow(B))]
    pub struct TwoLists<A, B>(pub A, pub B);

    /// A name that is no parameter is ignored; `T` is still marked.
    #[derive(TarnWick)]
    #[tarnwick(may_borrow(Unknown, T))]
    pub struct Unknown<T>(pub T);

    /// These mark nothing, so the type takes the plain impl and `T` must be `Copy + 'static`.
    #[derive(Clone, Copy, TarnWick)]
    #[tarnwick(may_borrow())]
    pub struct EmptyList<T>(pub T);

    #[derive(Clone, Copy, TarnWick)]
    #[tarnwick(may_borrow)]
    pub struct BareWord<T>(pub T);

    #[derive(Clone, Copy, TarnWick)]
    #[tarnwick(may_borrow(T), clone)]
    pub struct TwoItems<T>(pub T);
}

#[cfg(test)]
mod tests {
    use super::*;
    use crate::views::Word;
    use crate::{same, view};

    #[test]
    fn plain_parameters_are_copied() {
        let text = String::from("depth");
        let keyed = Keyed {
            key: 3u32,
            value: 'v',
            label: &text,
        };
        let short: Keyed<'_, u32, char> = view(&keyed);
        assert_eq!((short.key, short.value), (3, 'v'));
        assert!(same(short.label, keyed.label));

        let choices: [Choice<'_, i8, bool>; 3] = [
            Choice::Left(-1),
            Choice::Right(true),
            Choice::Neither(&text),
        ];
        let short: [Choice<'_, i8, bool>; 3] = view(&choices);
        match &short {
            [Choice::Left(-1), Choice::Right(true), Choice::Neither(n)] => {
                assert!(same(*n, &text[..]))
            }
            _ => panic!("choices changed"),
        }

        let trailing = TrailingPlus {
            value: 5u8,
            text: &text,
        };
        let short: TrailingPlus<'_, u8> = view(&trailing);
        assert_eq!(short.value, 5);
        assert!(same(short.text, trailing.text));
        let plain: PlainTrailingPlus<i16> = view(&PlainTrailingPlus(-4));
        assert_eq!(plain.0, -4);

        let typed: Typed<'_, u64> = Typed {
            raw: text.as_bytes(),
            _kind: PhantomData,
        };
        let short: Typed<'_, u64> = view(&typed);
        assert!(same(short.raw, typed.raw));
    }

    #[test]
    fn borrowing_parameters_hold_views() {
        let text = String::from("halyard");
        let holder = Holder {
            inner: &text[..3],
            all: vec![&text[1..], &text[2..]],
            first: Some(&text[3..]),
        };
        let short: Holder<&str> = view(&holder);
        assert!(same(short.inner, holder.inner));
        assert!(same(short.all[1], holder.all[1]));
        assert!(same(short.first.unwrap(), holder.first.unwrap()));

        // A derived view as the argument: `Word<'tw>` from `Word<'long>`.
        let words = Holder {
            inner: Word(&text[..2]),
            all: vec![Word(&text[2..])],
            first: None,
        };
        let short: Holder<Word<'_>> = view(&words);
        assert!(same(short.inner.0, words.inner.0));
        assert!(same(short.all[0].0, words.all[0].0));
        assert!(short.first.is_none());

        let map = Map {
            entries: vec![
                (&text[..1], Word(&text[1..])),
                (&text[2..3], Word(&text[3..])),
            ],
        };
        let short: Map<&str, Word<'_>> = view(&map);
        for (s, l) in short.entries.iter().zip(map.entries.iter()) {
            assert!(same(s.0, l.0) && same(s.1 .0, l.1 .0));
        }

        let boxed = Boxed {
            label: &text[..1],
            value: Box::new(Some(&text[1..])),
        };
        let short: Boxed<'_, Option<&str>> = view(&boxed);
        assert!(same(short.label, boxed.label));
        assert!(same(short.value.unwrap(), boxed.value.unwrap()));

        let maybe = [Maybe::Just(&text[4..]), Maybe::Nothing];
        let short: [Maybe<&str>; 2] = view(&maybe);
        match (&short, &maybe) {
            ([Maybe::Just(s), Maybe::Nothing], [Maybe::Just(l), _]) => assert!(same(*s, *l)),
            _ => panic!("variants changed"),
        }
    }

    #[test]
    fn the_type_level_list_goes_with_the_compiler_s_derives() {
        let text = String::from("bowsprit");
        let compared = Compared {
            value: &text[..3],
            rank: 2,
        };
        let short: Compared<&str> = view(&compared);
        assert!(same(short.value, compared.value));
        assert_eq!(short, compared);
        assert_eq!(short.cmp(&compared), std::cmp::Ordering::Equal);
    }

    #[test]
    fn borrowing_parameters_also_take_plain_values() {
        let holder = Holder {
            inner: 1u16,
            all: vec![2, 3],
            first: Some(4),
        };
        let short: Holder<u16> = view(&holder);
        assert_eq!(
            (short.inner, short.all, short.first),
            (1, vec![2, 3], Some(4))
        );

        let text = String::from("jib");
        let mixed = Mixed {
            plain: 'p',
            lent: &text[1..],
            other: 5u8,
            text: &text,
        };
        let short: Mixed<'_, char, &str> = view(&mixed);
        assert_eq!((short.plain, short.other), ('p', 5));
        assert!(same(short.lent, mixed.lent) && same(short.text, mixed.text));
        let mixed = Mixed {
            plain: 1i32,
            lent: 2.5f64,
            other: (),
            text: &text,
        };
        let short: Mixed<'_, i32, f64, ()> = view(&mixed);
        assert_eq!((short.plain, short.lent), (1, 2.5));

        let maybe: Maybe<u8> = Maybe::Just(8);
        assert!(matches!(view::<Maybe<u8>, _>(&maybe), Maybe::Just(8)));
    }

    #[test]
    fn every_accepted_list_form_marks_what_it_names() {
        use super::list_forms::*;

        // A marked parameter converts `&'long str` to `&'tw str`; a plain one could only
        // convert `&'static str`, and the text here is a local.
        let text = String::from("fairlead");
        let t = Trailing(&text[..1]);
        assert!(same(view::<Trailing<&str>, _>(&t).0, t.0));
        let b = Brackets(&text[1..2]);
        assert!(same(view::<Brackets<&str>, _>(&b).0, b.0));
        let b = Braces(&text[2..3]);
        assert!(same(view::<Braces<&str>, _>(&b).0, b.0));
        let two = TwoLists(&text[3..4], Some(&text[4..]));
        let short: TwoLists<&str, Option<&str>> = view(&two);
        assert!(same(short.0, two.0) && same(short.1.unwrap(), two.1.unwrap()));
        let u = Unknown(&text[5..]);
        assert!(same(view::<Unknown<&str>, _>(&u).0, u.0));

        assert_eq!(view::<EmptyList<u8>, _>(&EmptyList(1)).0, 1);
        assert_eq!(view::<BareWord<u8>, _>(&BareWord(2)).0, 2);
        assert_eq!(view::<TwoItems<u8>, _>(&TwoItems(3)).0, 3);
    }

    #[test]
    fn unsized_parameters() {
        let text = String::from("sounding line");
        let s = Unsized { r: &text[..8] };
        let short: Unsized<'_, str> = view(&s);
        assert!(same(short.r, s.r));
        let bytes = [1u8, 2, 3];
        let b = Unsized { r: &bytes[..] };
        let short: Unsized<'_, [u8]> = view(&b);
        assert!(same(short.r, b.r));
        let d: Unsized<'_, dyn Debug> = Unsized { r: &7u8 };
        let short: Unsized<'_, dyn Debug> = view(&d);
        assert_eq!(format!("{:?}", short.r), "7");
        assert_eq!(
            short.r as *const dyn Debug as *const u8,
            d.r as *const dyn Debug as *const u8
        );

        let lent = Lent {
            value: Box::new(&text[9..]),
            note: &text[..1],
        };
        let short: Lent<'_, &str> = view(&lent);
        assert!(same(*short.value, *lent.value) && same(short.note, lent.note));
    }
}
