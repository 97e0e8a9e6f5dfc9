use crate::TarnWick;
use alloc::borrow::{Cow, ToOwned};
use alloc::boxed::Box;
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

// Element by element rather than by `Clone`, so that a `Vec` of views (or of
// a borrowing type parameter) converts like a single view would; a `Vec` of
// plain values needs `T: TarnWick<'tw, T>`, which they all have.
impl<'tw, T, C> TarnWick<'tw, Vec<C>> for Vec<T>
where
    T: TarnWick<'tw, C>,
{
    fn tarn_wick(this: &'tw Vec<C>) -> Self {
        this.iter().map(T::tarn_wick).collect()
    }
}

impl<'tw, T, C> TarnWick<'tw, Box<C>> for Box<T>
where
    T: TarnWick<'tw, C>,
{
    fn tarn_wick(this: &'tw Box<C>) -> Self {
        Box::new(T::tarn_wick(this))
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
