//! Zero-copy views built from borrowed data.
//!
//! A *view* is a value that borrows what it can from a *source* instead of
//! copying it. [`TarnWick<'tw, C>`](TarnWick) is the conversion: given a
//! borrow `&'tw C` of the source, it builds `Self`, which may hold references
//! that live as long as that borrow. A `&'tw String` becomes a `&'tw str`, a
//! `&'tw Cow<'a, str>` becomes a `Cow::Borrowed` pointing into the source, a
//! struct of such fields becomes the same struct whose fields all point into
//! the original, and none of the borrowed data is copied.
//!
//! The usual source is the view type itself with a longer lifetime: from
//! `&'tw Record<'long>` the conversion builds `Record<'tw>`, re-borrowing
//! every field through the shorter outer borrow. That is what
//! `#[derive(TarnWick)]` generates (with the `derive` feature), and what the
//! hand-written impl below does.
//!
//! ```
//! use tarnwick::TarnWick;
//!
//! struct Record<'a> {
//!     name: &'a str,
//!     tags: Option<&'a [u8]>,
//!     id: u32,
//! }
//!
//! impl<'tw, 'a> TarnWick<'tw, Record<'a>> for Record<'tw> {
//!     fn tarn_wick(this: &'tw Record<'a>) -> Self {
//!         Record {
//!             name: TarnWick::tarn_wick(&this.name),
//!             tags: TarnWick::tarn_wick(&this.tags),
//!             id: this.id,
//!         }
//!     }
//! }
//!
//! let text = String::from("lighthouse");
//! let long: Record<'_> = Record { name: &text, tags: Some(b"sea"), id: 7 };
//! let view: Record<'_> = TarnWick::tarn_wick(&long);
//! assert!(core::ptr::eq(view.name, long.name));
//! assert_eq!((view.tags, view.id), (Some(&b"sea"[..]), 7));
//! ```
//!
//! # The derive
//!
#![cfg_attr(all(feature = "derive", feature = "alloc"), doc = include_str!("derive.md"))]
#![cfg_attr(
    not(all(feature = "derive", feature = "alloc")),
    doc = "With the `derive` feature, `#[derive(TarnWick)]` writes such impls for structs and \
           enums; its documentation is built with the `derive` and `alloc` features."
)]
//!
//! # Provided conversions
//!
//! Borrowing conversions, whose result points into the source:
//!
//! | target                                  | sources                                                         |
//! |-----------------------------------------|-----------------------------------------------------------------|
//! | `&'tw T`                                | `&'a T`, `Box<T>`, `Rc<T>`, `Arc<T>`, `Cow<'a, T>` (`T: ?Sized`) |
//! | `&'tw str`                              | `str`, `String`                                                 |
//! | `&'tw [T]`                              | `[T]`, `Vec<T>`                                                 |
//! | `&'tw Path`, `&'tw OsStr`, `&'tw CStr`  | the same type, `PathBuf`, `OsString`, `CString`                 |
//! | `Cow<'tw, B>`                           | `Cow<'a, B>` (always `Cow::Borrowed`)                           |
//! | `Cow<'tw, str>`                         | `str`, `String`                                                 |
//! | `Cow<'tw, [T]>`                         | `[T]`, `Vec<T>` (`T: Clone`)                                    |
//! | `Cow<'tw, Path>`, `OsStr`, `CStr`       | the same type, `PathBuf`, `OsString`, `CString`                 |
//!
//! Structural conversions, which convert each element and keep the shape
//! (each with `T: TarnWick<'tw, C>`): `Option`, `Result`, tuples of up to 12
//! elements, arrays, `Wrapping`, `Reverse`, `Range`, `RangeFrom`, `RangeTo`,
//! `RangeToInclusive`; `Vec`, `Box<T>`, `Box<[T]>`, `VecDeque`, `LinkedList`,
//! `BinaryHeap`, `BTreeSet` and `BTreeMap`; `HashMap` and `HashSet`, with a
//! clone of the source's hasher; and `PhantomData<T>` from `PhantomData<C>`,
//! so a marker converts exactly when the value it stands for would.
//!
//! Borrowing iterators, cloned at the shorter lifetime, so that the view goes
//! on from where the source is: `slice::Iter`, `str::Chars`,
//! `str::CharIndices`, `btree_map::{Iter, Keys, Values}`; `Enumerate`,
//! `Skip`, `Take` and `Chain` over them, and `Zip` over two of the slice and
//! string ones. `Peekable` is invariant in its iterator and has no conversion.
//!
//! Conversions from the type itself: by copy for every primitive (integers,
//! floats, `bool`, `char`, `()`), the `NonZero*` integers, `Duration`,
//! `cmp::Ordering`, `RangeFull`, raw pointers, `NonNull`, function pointers
//! (up to 12 arguments, `unsafe` and `extern "C"` too), the `net` addresses,
//! `Instant` and `SystemTime`; `Cell<T: Copy>` by its value; by clone for
//! `RangeInclusive`, `String`, `Box<str>`, `PathBuf`, `OsString` and
//! `CString`; by sharing the pointer for `Rc<T>` and `Arc<T>`. These also
//! let `PhantomData<fn() -> T>` and `PhantomData<*const T>` markers convert
//! for any `T`.
//!
//! The crate is `no_std`. What needs an allocator sits behind the `alloc`
//! feature, and what only `std` has (`HashMap`, `HashSet`, `Path`, `OsStr`,
//! `CStr`, the `net` and `time` types) behind `std`, which turns on `alloc`;
//! both are on by default. `CStr`, `CString` and the addresses come from
//! `std` even where `core` or `alloc` have them (Rust 1.64 and 1.77), so that
//! the crate builds alike on its oldest supported compiler, 1.63.
//!
//! # Limits
//!
//! The result lives no longer than the borrow of the source, even where the
//! source itself holds longer borrows, so the source has to be a place that
//! outlives the result (`let`-bound, not a temporary).
//!
//! A reference converts its own lifetime only: `&'tw T` comes from `&'a T`
//! with the same `T`, so `&'tw &'tw str` cannot be built from
//! `&'long &'long str`. Shortening a lifetime behind a reference would need
//! the compiler's subtyping, which a trait cannot express, and building a new
//! referent would have nowhere to live. The same holds for the borrowing
//! iterators' element types. In derived code, a field of such a type that is
//! covariant and `Clone` can be marked `#[tarnwick(clone)]`: there the
//! compiler shortens the clone.
//!
//! What holds a lifetime it may not shorten (`Cell<&'a T>`, `*mut &'a T`,
//! `fn(&'a T)`) converts from itself only, at the same lifetime, and
//! `&mut T` and map entries not at all.
//!
//! `Vec<T>` and `Box<T>` are rebuilt element by element so that their
//! elements may themselves be views; this allocates. A field that should be
//! copied wholesale instead can carry `#[tarnwick(clone)]`.
//!
//! `Rc<T>` and `Arc<T>` from themselves share the allocation rather than
//! convert the pointee, because converting would mean a new allocation and
//! giving up the sharing that was the reason to use them.
#![no_std]
#![forbid(unsafe_code)]
#![warn(missing_docs)]

#[cfg(feature = "alloc")]
extern crate alloc;
#[cfg(feature = "std")]
extern crate std;

#[macro_use]
mod core_impls;
#[cfg(feature = "alloc")]
mod alloc_impls;
mod iter_impls;
#[cfg(feature = "std")]
mod std_impls;

/// Derives [`TarnWick`](trait@TarnWick) for a struct or enum.
///
#[cfg_attr(feature = "alloc", doc = include_str!("derive.md"))]
#[cfg_attr(
    not(feature = "alloc"),
    doc = "See the [crate documentation](crate#the-derive) for what it writes."
)]
#[cfg(feature = "derive")]
pub use tarnwick_derive::TarnWick;

/// Builds `Self` from a borrowed source of type `C`.
///
/// `'tw` is the lifetime of the borrow of the source and the longest any
/// reference inside the result can live. The source type is usually `Self`
/// with its own lifetime replaced by a longer one, so an impl reads "this
/// view, at `'tw`, can be built from that value"; the [crate
/// documentation](crate) lists the impls that come with the crate.
///
/// The conversion takes the source by shared reference and returns an owned
/// `Self`: borrowing is the point, so there is no fallible or consuming
/// form.
///
/// ```
/// use tarnwick::TarnWick;
///
/// let words: [&'static str; 2] = ["tide", "keel"];
/// let source = Some((words[0], words));
/// let view: Option<(&str, [&str; 2])> = TarnWick::tarn_wick(&source);
/// assert_eq!(view, Some(("tide", ["tide", "keel"])));
/// ```
///
#[cfg_attr(feature = "alloc", doc = "```")]
#[cfg_attr(not(feature = "alloc"), doc = "```ignore")]
/// use std::borrow::Cow;
/// use tarnwick::TarnWick;
///
/// let source: Cow<'static, str> = Cow::Owned(String::from("tide"));
/// let view: Cow<'_, str> = TarnWick::tarn_wick(&source);
/// assert_eq!(view.as_ptr(), source.as_ptr());
///
/// let name = String::from("keel");
/// let borrowed: &str = TarnWick::tarn_wick(&name);
/// assert_eq!(borrowed.as_ptr(), name.as_ptr());
/// ```
pub trait TarnWick<'tw, C: ?Sized> {
    /// Builds the value from `this`, borrowing from it where the target
    /// type holds references.
    fn tarn_wick(this: &'tw C) -> Self;
}
