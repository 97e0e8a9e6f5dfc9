//! Attributes on everything, `#[repr]` in its forms, and restricted visibility.

use std::borrow::Cow;
use tarnwick::TarnWick;

/// A documented view.
///
/// Doc comments reach the derive as `#[doc]` attributes, on the type as on its parts.
#[derive(Debug, Clone, TarnWick)]
#[must_use]
#[non_exhaustive]
#[doc(alias = "Noted")]
pub struct Documented<
    #[allow(unused)] 'a,
    #[cfg_attr(all(), allow(unused))] T,
    #[allow(unused)] const N: usize,
> {
    /// The name.
    #[doc = "More about the name."]
    pub name: &'a str,
    #[allow(missing_docs)]
    pub items: [T; N],
    /** A block doc comment. */
    #[cfg_attr(all(), tarnwick(clone))]
    pub owned: String,
    #[cfg(any())]
    pub removed: std::cell::Cell<&'a str>,
    #[rustfmt::skip]
    pub kept  :  Cow<'a,str>,
}

/// Variants with their own attributes; one is compiled out before the derive sees it.
#[derive(Debug, TarnWick)]
#[non_exhaustive]
pub enum Annotated<'a> {
    /// Text.
    #[allow(unused)]
    Text(
        /// The text.
        &'a str,
    ),
    #[non_exhaustive]
    Pair {
        #[doc(hidden)]
        left: &'a str,
        right: &'a str,
    },
    #[cfg(any())]
    Never(std::cell::Cell<&'a str>),
    #[cfg(all())]
    Kept,
}

#[derive(TarnWick)]
#[repr(C)]
pub struct CView<'a> {
    pub ptr: &'a [u8],
    pub len: usize,
}

#[derive(TarnWick)]
#[repr(transparent)]
pub struct Text<'a>(pub &'a str);

#[derive(TarnWick)]
#[repr(align(16))]
pub struct Aligned<'a> {
    pub text: &'a str,
}

#[derive(TarnWick)]
#[repr(C, u8)]
pub enum Tagged<'a> {
    Bytes(&'a [u8]),
    Number(u32),
}

#[derive(Clone, Copy, Debug, PartialEq, TarnWick)]
#[repr(i16)]
pub enum Level {
    Low = -1,
    High = 1,
}

pub mod visibility {
    use tarnwick::TarnWick;

    #[derive(TarnWick)]
    pub struct Inner<'a> {
        pub(crate) a: &'a str,
        pub(super) b: u8,
        pub(in crate::attrs) c: &'a [u8],
        pub(self) d: Option<&'a str>,
        e: &'a str,
    }

    #[derive(TarnWick)]
    pub struct Opaque<'a>(pub(crate) &'a str, &'a [u8]);

    impl<'a> Opaque<'a> {
        pub fn new(text: &'a str) -> Opaque<'a> {
            Opaque(text, text.as_bytes())
        }

        pub fn parts(&self) -> (&'a str, &'a [u8]) {
            (self.0, self.1)
        }
    }

    pub fn inner(text: &str) -> Inner<'_> {
        Inner {
            a: text,
            b: 1,
            c: text.as_bytes(),
            d: Some(text),
            e: text,
        }
    }

    pub fn private_parts<'a>(inner: &Inner<'a>) -> (Option<&'a str>, &'a str) {
        (inner.d, inner.e)
    }
}

#[cfg(test)]
mod tests {
    use super::visibility::{inner, private_parts, Inner, Opaque};
    use super::*;
    use crate::{borrows, same, view};

    #[test]
    fn attributes_leave_the_conversion_alone() {
        let text = String::from("buoy");
        let doc = Documented {
            name: &text,
            items: [1u8, 2],
            owned: String::from("own"),
            kept: Cow::Borrowed(&text[1..]),
        };
        let short: Documented<'_, u8, 2> = view(&doc);
        assert!(same(short.name, doc.name));
        assert_eq!(short.items, [1, 2]);
        assert_eq!(short.owned, doc.owned);
        assert_ne!(short.owned.as_ptr(), doc.owned.as_ptr());
        assert!(borrows(&short.kept, &text[1..]));

        let annotated = [
            Annotated::Text(&text[..1]),
            Annotated::Pair {
                left: &text[1..2],
                right: &text[2..],
            },
            Annotated::Kept,
        ];
        let short: [Annotated<'_>; 3] = view(&annotated);
        match &short {
            [Annotated::Text(t), Annotated::Pair { left, right }, Annotated::Kept] => {
                assert!(
                    same(*t, &text[..1]) && same(*left, &text[1..2]) && same(*right, &text[2..])
                );
            }
            _ => panic!("variants changed"),
        }
    }

    #[test]
    fn repr_does_not_matter_to_a_field_by_field_rebuild() {
        let text = String::from("cleat");
        let c = CView {
            ptr: text.as_bytes(),
            len: 5,
        };
        let short: CView<'_> = view(&c);
        assert!(same(short.ptr, c.ptr));
        assert_eq!(short.len, 5);
        let t = Text(&text);
        assert!(same(view::<Text<'_>, _>(&t).0, t.0));
        let a = Aligned { text: &text };
        let short: Aligned<'_> = view(&a);
        assert!(same(short.text, a.text));
        assert_eq!(&short as *const Aligned<'_> as usize % 16, 0);
        let tagged = [Tagged::Bytes(text.as_bytes()), Tagged::Number(6)];
        let short: [Tagged<'_>; 2] = view(&tagged);
        match &short {
            [Tagged::Bytes(b), Tagged::Number(6)] => assert!(same(*b, text.as_bytes())),
            _ => panic!("variants changed"),
        }
        assert_eq!(view::<Level, _>(&Level::Low), Level::Low);
    }

    #[test]
    fn restricted_fields_are_rebuilt_too() {
        let text = String::from("capstan");
        let long = inner(&text);
        let short: Inner<'_> = view(&long);
        assert!(same(short.a, long.a) && same(short.c, long.c));
        assert_eq!(short.b, 1);
        let (sd, se) = private_parts(&short);
        let (ld, le) = private_parts(&long);
        assert!(same(sd.unwrap(), ld.unwrap()) && same(se, le));

        let opaque = Opaque::new(&text);
        let short: Opaque<'_> = view(&opaque);
        let ((s0, s1), (l0, l1)) = (short.parts(), opaque.parts());
        assert!(same(s0, l0) && same(s1, l1));
    }
}
