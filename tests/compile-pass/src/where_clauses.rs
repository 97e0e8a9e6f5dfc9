//! Where clauses and defaults: clauses implied by what the impl asks anyway, about lifetimes,
//! true of every type, or relaxing one (`?Sized`), all repeated in the impl.

use std::borrow::Cow;
use tarnwick::TarnWick;

/// `T: Copy + 'static` is what the plain impl asks of every parameter.
#[derive(Clone, Copy, Debug, PartialEq, TarnWick)]
pub struct Scaled<T>
where
    T: Copy + 'static,
{
    pub value: T,
    pub factor: T,
}

#[derive(TarnWick)]
pub struct Outlives<'a, T>
where
    T: 'a,
{
    pub r: &'a T,
}

/// With the clause repeated, the impl is for unsized arguments too.
#[derive(TarnWick)]
pub struct MaybeUnsized<'a, T>
where
    T: ?Sized,
{
    pub r: &'a T,
}

#[derive(TarnWick)]
pub struct AlwaysTrue<'a>
where
    String: Clone,
    for<'x> &'x str: Copy,
{
    pub text: &'a str,
}

#[derive(TarnWick)]
pub enum Tuple<'a, T>
where
    T: 'a,
{
    One(&'a T),
    Two(&'a T, &'a T),
}

#[derive(TarnWick)]
pub struct Tagged<'a, T = char> {
    pub tag: T,
    pub text: Cow<'a, str>,
}

#[derive(TarnWick)]
pub struct Defaults<'a, A: Copy = u8, B = (A, A), const N: usize = 2> {
    pub a: A,
    pub b: B,
    pub lens: [usize; N],
    pub text: &'a str,
}

macro_rules! byte {
    {} => { u8 };
}

/// Brace groups in the parameter list and in the where clause, none of them the body.
#[derive(TarnWick)]
pub struct Braced<'a, T = byte! {}, const N: usize = { 1 + 1 }>
where
    [u8; { let n = 2; n }]: Sized,
{
    pub value: T,
    pub lens: [usize; N],
    pub text: &'a str,
}

#[cfg(test)]
mod tests {
    use super::*;
    use crate::{borrows, same, view};

    #[test]
    fn clauses_and_defaults_do_not_get_in_the_way() {
        let scaled = Scaled {
            value: 2u8,
            factor: 3,
        };
        assert_eq!(view::<Scaled<u8>, _>(&scaled), scaled);

        let n = 17u64;
        let out = Outlives { r: &n };
        let short: Outlives<'_, u64> = view(&out);
        assert!(same(short.r, out.r));
        let maybe = MaybeUnsized { r: &n };
        let short: MaybeUnsized<'_, u64> = view(&maybe);
        assert!(same(short.r, maybe.r));
        let text = String::from("bollard");
        let maybe: MaybeUnsized<'_, str> = MaybeUnsized { r: &text };
        let short: MaybeUnsized<'_, str> = view(&maybe);
        assert!(same(short.r, maybe.r));

        let always = AlwaysTrue { text: &text };
        let short: AlwaysTrue<'_> = view(&always);
        assert!(same(short.text, always.text));

        let pair = [Tuple::One(&n), Tuple::Two(&n, &n)];
        let short: [Tuple<'_, u64>; 2] = view(&pair);
        match &short {
            [Tuple::One(a), Tuple::Two(b, c)] => {
                assert!(same(*a, &n) && same(*b, &n) && same(*c, &n))
            }
            _ => panic!("variants changed"),
        }

        let tagged: Tagged<'_> = Tagged {
            tag: 't',
            text: Cow::Owned(String::from("owned")),
        };
        let short: Tagged<'_> = view(&tagged);
        assert_eq!(short.tag, 't');
        assert!(borrows(&short.text, &*tagged.text));

        let defaults: Defaults<'_> = Defaults {
            a: 1,
            b: (2, 3),
            lens: [4, 5],
            text: &text,
        };
        let short: Defaults<'_> = view(&defaults);
        assert_eq!((short.a, short.b, short.lens), (1, (2, 3), [4, 5]));
        assert!(same(short.text, defaults.text));

        let braced: Braced<'_> = Braced {
            value: 6,
            lens: [7, 8],
            text: &text,
        };
        let short: Braced<'_> = view(&braced);
        assert_eq!((short.value, short.lens), (6u8, [7, 8]));
        assert!(same(short.text, braced.text));
    }
}
