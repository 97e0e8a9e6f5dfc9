use crate::TarnWick;
use core::cell::Cell;
use core::cmp::{Ordering, Reverse};
use core::marker::PhantomData;
use core::num::Wrapping;
use core::num::{
    NonZeroI128, NonZeroI16, NonZeroI32, NonZeroI64, NonZeroI8, NonZeroIsize, NonZeroU128,
    NonZeroU16, NonZeroU32, NonZeroU64, NonZeroU8, NonZeroUsize,
};
use core::ops::{Range, RangeFrom, RangeFull, RangeInclusive, RangeTo, RangeToInclusive};
use core::ptr::NonNull;
use core::time::Duration;

// Values that own no borrow are their own view. Derived code relies on this
// for every plain type parameter (`T: TarnWick<'tw, T>`), so the set covers
// what such a parameter is commonly instantiated with.
macro_rules! copy_from_self {
    ($($ty:ty),* $(,)?) => {$(
        impl<'tw> TarnWick<'tw, $ty> for $ty {
            #[inline]
            fn tarn_wick(this: &'tw $ty) -> Self {
                *this
            }
        }
    )*};
}

copy_from_self!(u8, u16, u32, u64, u128, usize, i8, i16, i32, i64, i128, isize);
copy_from_self!(f32, f64, bool, char, (), Duration, Ordering, RangeFull);
copy_from_self!(
    NonZeroU8,
    NonZeroU16,
    NonZeroU32,
    NonZeroU64,
    NonZeroU128,
    NonZeroUsize
);
copy_from_self!(
    NonZeroI8,
    NonZeroI16,
    NonZeroI32,
    NonZeroI64,
    NonZeroI128,
    NonZeroIsize
);

// Pointers and `Cell` are their own view only: they may point at or hold
// borrows, but shortening those would need subtyping (which a trait cannot
// express) and is unsound for the invariant ones anyway, so each converts
// from exactly its own type. That is what a plain parameter asks, and what
// lets `PhantomData<*const T>` and `PhantomData<fn() -> T>` markers convert.
impl<'tw, T: ?Sized> TarnWick<'tw, *const T> for *const T {
    #[inline]
    fn tarn_wick(this: &'tw *const T) -> Self {
        *this
    }
}

impl<'tw, T: ?Sized> TarnWick<'tw, *mut T> for *mut T {
    #[inline]
    fn tarn_wick(this: &'tw *mut T) -> Self {
        *this
    }
}

impl<'tw, T: ?Sized> TarnWick<'tw, NonNull<T>> for NonNull<T> {
    #[inline]
    fn tarn_wick(this: &'tw NonNull<T>) -> Self {
        *this
    }
}

impl<'tw, T: Copy> TarnWick<'tw, Cell<T>> for Cell<T> {
    #[inline]
    fn tarn_wick(this: &'tw Cell<T>) -> Self {
        Cell::new(this.get())
    }
}

// A function pointer whose arguments are references (`fn(&str)`) is
// higher-ranked, a type of its own that these impls do not match.
macro_rules! fn_pointer_impls {
    () => {
        fn_pointer_impls!(@each);
    };
    ($first:ident $($rest:ident)*) => {
        fn_pointer_impls!(@each $first $($rest)*);
        fn_pointer_impls!($($rest)*);
    };
    (@each $($a:ident)*) => {
        fn_pointer_impls!(@one $($a)*; fn($($a),*) -> R);
        fn_pointer_impls!(@one $($a)*; unsafe fn($($a),*) -> R);
        fn_pointer_impls!(@one $($a)*; extern "C" fn($($a),*) -> R);
        fn_pointer_impls!(@one $($a)*; unsafe extern "C" fn($($a),*) -> R);
    };
    (@one $($a:ident)*; $ty:ty) => {
        impl<'tw, R, $($a),*> TarnWick<'tw, $ty> for $ty {
            #[inline]
            fn tarn_wick(this: &'tw $ty) -> Self {
                *this
            }
        }
    };
}

fn_pointer_impls!(A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 A10 A11);

// No `'a: 'tw` bound, here or on any impl whose source has a lifetime of its
// own: the argument `&'tw &'a T` implies it wherever the conversion runs, and
// stating it makes the impl unusable where only the reverse is known. Derived
// code for a borrowing parameter asks exactly that, the conversion back from
// the view (`&'tw_inner str: TarnWick<'tw_inner, &'tw str>`), inside an impl
// that knows `'tw_inner: 'tw` alone.
impl<'tw, 'a, T: ?Sized> TarnWick<'tw, &'a T> for &'tw T {
    #[inline]
    fn tarn_wick(this: &'tw &'a T) -> Self {
        this
    }
}

impl<'tw> TarnWick<'tw, str> for &'tw str {
    #[inline]
    fn tarn_wick(this: &'tw str) -> Self {
        this
    }
}

impl<'tw, T> TarnWick<'tw, [T]> for &'tw [T] {
    #[inline]
    fn tarn_wick(this: &'tw [T]) -> Self {
        this
    }
}

impl<'tw, T, C> TarnWick<'tw, Option<C>> for Option<T>
where
    T: TarnWick<'tw, C>,
{
    #[inline]
    fn tarn_wick(this: &'tw Option<C>) -> Self {
        this.as_ref().map(T::tarn_wick)
    }
}

impl<'tw, T, E, C, D> TarnWick<'tw, Result<C, D>> for Result<T, E>
where
    T: TarnWick<'tw, C>,
    E: TarnWick<'tw, D>,
{
    #[inline]
    fn tarn_wick(this: &'tw Result<C, D>) -> Self {
        match this {
            Ok(c) => Ok(T::tarn_wick(c)),
            Err(d) => Err(E::tarn_wick(d)),
        }
    }
}

impl<'tw, T, C, const N: usize> TarnWick<'tw, [C; N]> for [T; N]
where
    T: TarnWick<'tw, C>,
{
    fn tarn_wick(this: &'tw [C; N]) -> Self {
        core::array::from_fn(|i| T::tarn_wick(&this[i]))
    }
}

// Tying the marker to its parameter keeps derived code honest: a field of
// type `PhantomData<X>` stands for an `X`, so it may change its lifetimes
// only where an `X` could. An unconditional impl would let a marker that
// exists to pin a lifetime (`PhantomData<Cell<&'a ()>>`) shorten it.
impl<'tw, T, C> TarnWick<'tw, PhantomData<C>> for PhantomData<T>
where
    T: TarnWick<'tw, C>,
{
    #[inline]
    fn tarn_wick(_: &'tw PhantomData<C>) -> Self {
        PhantomData
    }
}

// Wrappers with public contents are rebuilt around the converted contents,
// so that `Reverse<&'tw str>` comes from `Reverse<&'long str>` as an
// `Option` would.
macro_rules! wrapper_impls {
    ($($wrapper:ident |$this:ident| $build:expr;)*) => {$(
        impl<'tw, T, C> TarnWick<'tw, $wrapper<C>> for $wrapper<T>
        where
            T: TarnWick<'tw, C>,
        {
            #[inline]
            fn tarn_wick($this: &'tw $wrapper<C>) -> Self {
                $build
            }
        }
    )*};
}

wrapper_impls! {
    Wrapping |this| Wrapping(T::tarn_wick(&this.0));
    Reverse |this| Reverse(T::tarn_wick(&this.0));
    Range |this| T::tarn_wick(&this.start)..T::tarn_wick(&this.end);
    RangeFrom |this| T::tarn_wick(&this.start)..;
    RangeTo |this| ..T::tarn_wick(&this.end);
    RangeToInclusive |this| ..=T::tarn_wick(&this.end);
}

// Cloned, not rebuilt: a `RangeInclusive` that has been iterated to its end
// remembers so in a field of its own, which `start..=end` would reset.
impl<'tw, T: Clone> TarnWick<'tw, RangeInclusive<T>> for RangeInclusive<T> {
    #[inline]
    fn tarn_wick(this: &'tw RangeInclusive<T>) -> Self {
        this.clone()
    }
}

macro_rules! tuple_impls {
    ($(($($t:ident $c:ident $i:tt),+))+) => {$(
        impl<'tw, $($t, $c),+> TarnWick<'tw, ($($c,)+)> for ($($t,)+)
        where
            $($t: TarnWick<'tw, $c>),+
        {
            #[inline]
            fn tarn_wick(this: &'tw ($($c,)+)) -> Self {
                ($(<$t as TarnWick<'tw, $c>>::tarn_wick(&this.$i),)+)
            }
        }
    )+};
}

tuple_impls! {
    (T0 C0 0)
    (T0 C0 0, T1 C1 1)
    (T0 C0 0, T1 C1 1, T2 C2 2)
    (T0 C0 0, T1 C1 1, T2 C2 2, T3 C3 3)
    (T0 C0 0, T1 C1 1, T2 C2 2, T3 C3 3, T4 C4 4)
    (T0 C0 0, T1 C1 1, T2 C2 2, T3 C3 3, T4 C4 4, T5 C5 5)
    (T0 C0 0, T1 C1 1, T2 C2 2, T3 C3 3, T4 C4 4, T5 C5 5, T6 C6 6)
    (T0 C0 0, T1 C1 1, T2 C2 2, T3 C3 3, T4 C4 4, T5 C5 5, T6 C6 6, T7 C7 7)
    (T0 C0 0, T1 C1 1, T2 C2 2, T3 C3 3, T4 C4 4, T5 C5 5, T6 C6 6, T7 C7 7, T8 C8 8)
    (T0 C0 0, T1 C1 1, T2 C2 2, T3 C3 3, T4 C4 4, T5 C5 5, T6 C6 6, T7 C7 7, T8 C8 8, T9 C9 9)
    (T0 C0 0, T1 C1 1, T2 C2 2, T3 C3 3, T4 C4 4, T5 C5 5, T6 C6 6, T7 C7 7, T8 C8 8, T9 C9 9,
     T10 C10 10)
    (T0 C0 0, T1 C1 1, T2 C2 2, T3 C3 3, T4 C4 4, T5 C5 5, T6 C6 6, T7 C7 7, T8 C8 8, T9 C9 9,
     T10 C10 10, T11 C11 11)
}
