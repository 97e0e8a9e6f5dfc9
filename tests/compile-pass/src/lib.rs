//! Types of the kinds that real crates write, each with `#[derive(TarnWick)]`, grouped by what
//! they stress. That this crate compiles is the first half of the proof; the tests beside each
//! group build views at run time and check that every borrowed field of a view points into its
//! source, and that copied and cloned fields equal the source's.
//!
//! The types are public so that `tarnwick-compile-pass-user` can use them, and the type-making
//! macros are exported for the same reason.

pub mod attrs;
pub mod bounds;
pub mod consts;
pub mod generic;
pub mod macros;
pub mod nested;
pub mod plain;
pub mod raw;
pub mod std_types;
pub mod tokens;
pub mod views;
pub mod where_clauses;

use std::borrow::Cow;
use tarnwick::TarnWick;

/// What the exported macros name through `$crate`.
#[doc(hidden)]
pub mod __private {
    pub use tarnwick::TarnWick;
}

/// Builds a view of `source`; the annotation at the call names the view's type.
pub fn view<'tw, T, C>(source: &'tw C) -> T
where
    T: TarnWick<'tw, C>,
    C: ?Sized,
{
    T::tarn_wick(source)
}

/// Whether `view` is the very memory of `source`: the same address and, for slices and `str`,
/// the same length.
pub fn same<T: ?Sized>(view: &T, source: &T) -> bool {
    core::ptr::eq(view, source)
}

/// Whether `view` borrows `source`'s contents rather than owning a copy of them.
#[allow(clippy::ptr_arg)] // Which variant the view is, is the question.
pub fn borrows<B: ?Sized + ToOwned>(view: &Cow<'_, B>, source: &B) -> bool {
    match view {
        Cow::Borrowed(b) => core::ptr::eq(*b, source),
        Cow::Owned(_) => false,
    }
}

/// A compile-time check that `T` converts from itself, for types that cannot be built at run
/// time (an enum without variants) or whose conversion is all there is to show.
pub fn converts_from_itself<T>()
where
    T: for<'tw> TarnWick<'tw, T>,
{
}
