//! Definitions that require something of their parameters, in bounds or in a where clause. The
//! type is only a type where its requirements hold, so the impl carries them: the implementing
//! type's at the view's lifetime, and the source type's of its own parameters, a borrowing
//! parameter's substitute among them.

use std::collections::HashMap;
use std::fmt::Debug;
use std::hash::Hash;
use tarnwick::TarnWick;

/// The plain impl, copying.
#[derive(Clone, Copy, Debug, PartialEq, TarnWick)]
pub struct Interval<T>
where
    T: PartialOrd,
{
    pub low: T,
    pub high: T,
}

/// The plain impl, cloning, of an enum.
#[derive(Clone, Debug, PartialEq, TarnWick)]
pub enum Setting<T>
where
    T: Default + Clone,
{
    Fixed(T),
    Named(#[tarnwick(clone)] String),
}

/// A where clause on a plain parameter of a borrowing impl.
#[derive(TarnWick)]
pub struct Named<'a, T>
where
    T: Clone,
{
    pub name: &'a str,
    pub value: T,
}

/// A bounded borrowing parameter: its substitute is required to be `Clone` too.
#[derive(TarnWick)]
pub struct Shared<'a, #[tarnwick(may_borrow)] T: Clone> {
    pub name: &'a str,
    pub item: T,
}

/// Text that outlives `'a`.
pub trait Text<'a> {
    fn text(&self) -> &'a str;
}

impl<'a> Text<'a> for &'a str {
    fn text(&self) -> &'a str {
        self
    }
}

/// Bounds naming the lifetime, in the parameter list and in the where clause: the view's are
/// at its lifetime, the source's at the source's.
#[derive(TarnWick)]
#[tarnwick(may_borrow(S))]
pub struct Reader<'a, S: Text<'a> + 'a>
where
    S: Copy + 'a,
{
    pub head: &'a str,
    pub source: S,
}

/// Associated-type predicates of a borrowing iterator, as a path and through a qualified self.
#[derive(TarnWick)]
#[tarnwick(may_borrow(I))]
pub struct Cursor<I>
where
    I: Iterator + Clone,
    I::Item: Copy,
    <I as Iterator>::Item: Debug,
{
    pub iter: I,
    pub taken: usize,
}

/// A plain parameter whose bound names a borrowing one: the source's is of the substitute.
pub trait Holds<V> {}
impl<V> Holds<V> for u8 {}

#[derive(TarnWick)]
#[tarnwick(may_borrow(V))]
pub struct Slot<'a, K: Copy + Holds<V>, V> {
    pub key: K,
    pub value: V,
    pub note: &'a str,
}

/// `?Sized` in the where clause of a borrowing parameter: the view's parameter may be unsized,
/// the substitute is a value and keeps only `Clone`.
#[derive(TarnWick)]
#[tarnwick(may_borrow(T))]
pub struct Lent<'a, T>
where
    T: ?Sized + Clone,
{
    pub value: Box<T>,
    pub note: &'a str,
}

/// An enum of a borrowing parameter among plain ones, with std's types as fields.
#[derive(TarnWick)]
#[tarnwick(may_borrow(V))]
pub enum Lookup<'a, K, V>
where
    K: Eq + Hash + Copy,
    V: Clone,
{
    Found(HashMap<K, V>),
    Missing(&'a str),
}

#[cfg(test)]
mod tests {
    use super::*;
    use crate::{borrows, same, view};
    use std::borrow::Cow;

    #[test]
    fn plain_impls_with_where_clauses() {
        let interval = Interval { low: 1u32, high: 9 };
        assert_eq!(view::<Interval<u32>, _>(&interval), interval);
        let named = Setting::<u8>::Named(String::from("fast"));
        assert_eq!(view::<Setting<u8>, _>(&named), named);
        assert_eq!(view::<Setting<u8>, _>(&Setting::Fixed(3)), Setting::Fixed(3));
    }

    #[test]
    fn borrowing_impls_with_bounds_and_where_clauses() {
        let text = String::from("key=value; rest");
        let named = Named {
            name: &text[..3],
            value: String::from("owned"),
        };
        let short: Named<'_, String> = view(&named);
        assert!(same(short.name, named.name) && short.value == "owned");

        let shared = Shared {
            name: &text[..3],
            item: Cow::Borrowed(&text[4..9]),
        };
        let short: Shared<'_, Cow<'_, str>> = view(&shared);
        assert!(same(short.name, shared.name) && borrows(&short.item, &text[4..9]));
        let lent = Shared {
            name: &text[..3],
            item: &text[11..],
        };
        let short: Shared<'_, &str> = view(&lent);
        assert!(same(short.item, lent.item));

        let reader = Reader {
            head: &text[..3],
            source: &text[4..],
        };
        let short: Reader<'_, &str> = view(&reader);
        assert!(same(short.head, reader.head) && same(short.source.text(), &text[4..]));

        let bytes = [1u8, 2, 3];
        let mut iter = bytes.iter();
        iter.next();
        let cursor = Cursor { iter, taken: 1 };
        let mut short: Cursor<std::slice::Iter<'_, u8>> = view(&cursor);
        assert_eq!((short.iter.next(), short.taken), (Some(&2), 1));
        let chars = Cursor {
            iter: text.chars(),
            taken: 0,
        };
        let mut short: Cursor<std::str::Chars<'_>> = view(&chars);
        assert_eq!(short.iter.next(), Some('k'));

        let slot = Slot {
            key: 7u8,
            value: &text[..3],
            note: &text[4..],
        };
        let short: Slot<'_, u8, &str> = view(&slot);
        assert!(short.key == 7 && same(short.value, slot.value) && same(short.note, slot.note));

        let lent = Lent {
            value: Box::new(Cow::Borrowed(&text[..3])),
            note: &text[4..],
        };
        let short: Lent<'_, Cow<'_, str>> = view(&lent);
        assert!(borrows(&short.value, &text[..3]) && same(short.note, lent.note));

        let found: Lookup<'_, u32, &str> = Lookup::Found([(1, &text[..3])].into_iter().collect());
        match view::<Lookup<'_, u32, &str>, _>(&found) {
            Lookup::Found(map) => assert!(same(map[&1], &text[..3])),
            Lookup::Missing(_) => panic!("variant changed"),
        }
        let missing: Lookup<'_, u32, &str> = Lookup::Missing(&text[4..]);
        match view::<Lookup<'_, u32, &str>, _>(&missing) {
            Lookup::Missing(why) => assert!(same(why, &text[4..])),
            Lookup::Found(_) => panic!("variant changed"),
        }
    }
}
