use crate::TarnWick;
use alloc::borrow::{Cow, ToOwned};
use alloc::boxed::Box;
use alloc::collections::{BTreeMap, BTreeSet, BinaryHeap, LinkedList, VecDeque};
use alloc::rc::Rc;
use alloc::string::String;
#[cfg(target_has_atomic = "ptr")]
use alloc::sync::Arc;
use alloc::vec::Vec;

impl<'tw> TarnWick<'tw, String> for &'tw str {
    #[inline]
    fn tarn_wick(this: &'tw String) -> Self {
        this
    }
}

impl<'tw, T> TarnWick<'tw, Vec<T>> for &'tw [T] {
    #[inline]
    fn tarn_wick(this: &'tw Vec<T>) -> Self {
        this
    }
}

impl<'tw, T: ?Sized> TarnWick<'tw, Box<T>> for &'tw T {
    #[inline]
    fn tarn_wick(this: &'tw Box<T>) -> Self {
        this
    }
}

impl<'tw, T: ?Sized> TarnWick<'tw, Rc<T>> for &'tw T {
    #[inline]
    fn tarn_wick(this: &'tw Rc<T>) -> Self {
        this
    }
}

#[cfg(target_has_atomic = "ptr")]
impl<'tw, T: ?Sized> TarnWick<'tw, Arc<T>> for &'tw T {
    #[inline]
    fn tarn_wick(this: &'tw Arc<T>) -> Self {
        this
    }
}

impl<'tw, 'a, B: ?Sized + ToOwned> TarnWick<'tw, Cow<'a, B>> for &'tw B {
    #[inline]
    fn tarn_wick(this: &'tw Cow<'a, B>) -> Self {
        this
    }
}

// Always borrowed, also from an owned source: the view points at the
// source's buffer, which outlives `'tw`, so nothing needs copying.
impl<'tw, 'a, B: ?Sized + ToOwned> TarnWick<'tw, Cow<'a, B>> for Cow<'tw, B> {
    #[inline]
    fn tarn_wick(this: &'tw Cow<'a, B>) -> Self {
        Cow::Borrowed(this)
    }
}

// One generic impl from `B::Owned` would overlap the one above: coherence
// cannot rule out `B::Owned` being a `Cow` itself. The owned types in use
// are named instead.
impl<'tw> TarnWick<'tw, str> for Cow<'tw, str> {
    #[inline]
    fn tarn_wick(this: &'tw str) -> Self {
        Cow::Borrowed(this)
    }
}

impl<'tw> TarnWick<'tw, String> for Cow<'tw, str> {
    #[inline]
    fn tarn_wick(this: &'tw String) -> Self {
        Cow::Borrowed(this)
    }
}

impl<'tw, T: Clone> TarnWick<'tw, [T]> for Cow<'tw, [T]> {
    #[inline]
    fn tarn_wick(this: &'tw [T]) -> Self {
        Cow::Borrowed(this)
    }
}

impl<'tw, T: Clone> TarnWick<'tw, Vec<T>> for Cow<'tw, [T]> {
    #[inline]
    fn tarn_wick(this: &'tw Vec<T>) -> Self {
        Cow::Borrowed(this)
    }
}

impl<'tw> TarnWick<'tw, String> for String {
    #[inline]
    fn tarn_wick(this: &'tw String) -> Self {
        this.clone()
    }
}

// Element by element rather than by `Clone`, so that a collection of views
// (or of a borrowing type parameter) converts like a single view would; one
// of plain values needs `T: TarnWick<'tw, T>`, which they all have. The
// ordered ones sort the converted elements by their own order; a conversion
// keeps what it converts equal, so that is the source's order and no element
// is merged with another.
macro_rules! collection_impls {
    ($($collection:ident $(: $bound:ident)?),* $(,)?) => {$(
        impl<'tw, T, C> TarnWick<'tw, $collection<C>> for $collection<T>
        where
            T: TarnWick<'tw, C> $(+ $bound)?,
        {
            fn tarn_wick(this: &'tw $collection<C>) -> Self {
                this.iter().map(T::tarn_wick).collect()
            }
        }
    )*};
}

collection_impls!(Vec, VecDeque, LinkedList, BinaryHeap: Ord, BTreeSet: Ord);

impl<'tw, T, C> TarnWick<'tw, Box<C>> for Box<T>
where
    T: TarnWick<'tw, C>,
{
    fn tarn_wick(this: &'tw Box<C>) -> Self {
        Box::new(T::tarn_wick(this))
    }
}

impl<'tw> TarnWick<'tw, Box<str>> for Box<str> {
    #[inline]
    fn tarn_wick(this: &'tw Box<str>) -> Self {
        this.clone()
    }
}

impl<'tw, T, C> TarnWick<'tw, Box<[C]>> for Box<[T]>
where
    T: TarnWick<'tw, C>,
{
    fn tarn_wick(this: &'tw Box<[C]>) -> Self {
        this.iter().map(T::tarn_wick).collect()
    }
}

impl<'tw, K, V, KC, VC> TarnWick<'tw, BTreeMap<KC, VC>> for BTreeMap<K, V>
where
    K: TarnWick<'tw, KC> + Ord,
    V: TarnWick<'tw, VC>,
{
    fn tarn_wick(this: &'tw BTreeMap<KC, VC>) -> Self {
        this.iter()
            .map(|(k, v)| (K::tarn_wick(k), V::tarn_wick(v)))
            .collect()
    }
}

impl<'tw, T: ?Sized> TarnWick<'tw, Rc<T>> for Rc<T> {
    #[inline]
    fn tarn_wick(this: &'tw Rc<T>) -> Self {
        Rc::clone(this)
    }
}

#[cfg(target_has_atomic = "ptr")]
impl<'tw, T: ?Sized> TarnWick<'tw, Arc<T>> for Arc<T> {
    #[inline]
    fn tarn_wick(this: &'tw Arc<T>) -> Self {
        Arc::clone(this)
    }
}
