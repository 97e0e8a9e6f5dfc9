// Structs, enums and unions copied from the sources of pin-project-1.0.10 (license Apache-2.0 OR MIT),
// each under the file and line it came from. The unit tests round-trip every
// item here through the parser and printer.

// examples/enum-default-expanded.rs:27
enum Enum<T, U> {
    Pinned(/* #[pin] */ T),
    Unpinned(U),
}

// examples/enum-default-expanded.rs:32
enum EnumProj<'pin, T, U>
where
    Enum<T, U>: 'pin,
{
    Pinned(::pin_project::__private::Pin<&'pin mut (T)>),
    Unpinned(&'pin mut (U)),
}

// examples/enum-default-expanded.rs:65
struct __Enum<'pin, T, U> {
    __pin_project_use_generics: ::pin_project::__private::AlwaysUnpin<
        'pin,
        (::pin_project::__private::PhantomData<T>, ::pin_project::__private::PhantomData<U>),
    >,
    __field0: T,
}

// examples/enum-default.rs:7
#[pin_project(project = EnumProj)]
enum Enum<T, U> {
    Pinned(#[pin] T),
    Unpinned(U),
}

// examples/not_unpin-expanded.rs:34
pub(crate) struct __StructProjection<'pin, T, U>
where
    Struct<T, U>: 'pin,
{
    pinned: ::pin_project::__private::Pin<&'pin mut (T)>,
    unpinned: &'pin mut (U),
}

// examples/not_unpin-expanded.rs:41
pub(crate) struct __StructProjectionRef<'pin, T, U>
where
    Struct<T, U>: 'pin,
{
    pinned: ::pin_project::__private::Pin<&'pin (T)>,
    unpinned: &'pin (U),
}

// examples/not_unpin.rs:7
#[pin_project(!Unpin)]
pub struct Struct<T, U> {
    #[pin]
    pinned: T,
    unpinned: U,
}

// src/lib.rs:243
#[doc(hidden)]
pub struct Wrapper<'a, T: ?Sized>(PhantomData<&'a ()>, T);

// tests/cfg.rs:16
struct Never(PhantomPinned);

// tests/cfg.rs:22
#[pin_project(project_replace)]
struct SameName {
    #[cfg(not(any()))]
    #[pin]
    inner: Always,
    #[cfg(any())]
    #[pin]
    inner: Never,
}

// tests/cfg.rs:178
#[pin_project(project_replace)]
#[cfg_attr(any(), repr(packed))]
struct Struct {
    #[pin]
    f: u32,
}

// tests/lint.rs:48
#[::pin_project::pin_project]
#[derive(Debug)]
pub struct DefaultStruct<T, U> {
    #[pin]
    pub pinned: T,
    pub unpinned: U,
}

// tests/lint.rs:765
#[allow(unused_lifetimes)] // for the type itself
#[allow(single_use_lifetimes)] // for the type itself: https://github.com/rust-lang/rust/issues/55058
#[pin_project(project_replace)]
#[derive(Debug)]
pub struct Hrtb<'pin___, T>
where
    for<'pin> &'pin T: Unpin,
    T: for<'pin> Trait<'pin>,
    for<'pin, 'pin_, 'pin__> &'pin &'pin_ &'pin__ T: Unpin,
{
    #[pin]
    _f: &'pin___ mut T,
}

// tests/lint.rs:959
#[pin_project(project_replace)]
#[derive(Debug)]
pub struct Struct<T, U> {
    #[pin]
    pub pinned: T,
    pub unpinned: U,
}

// tests/pin_project.rs:679
#[pin_project]
struct Struct1 {
    f: dyn core::fmt::Debug,
}

// tests/pin_project.rs:726
#[allow(clippy::type_repetition_in_bounds)]
#[pin_project(project_replace)]
pub struct Generics<T: Trait<Assoc = Self>>
where
    Self: Trait<Assoc = Self>,
    <Self as Trait>::Assoc: Sized,
    mac!(Self): Trait<Assoc = mac!(Self)>,
{
    _f: T,
}

// tests/ui/pin_project/invalid.rs:253
#[pin_project]
union Union {
    //~^ ERROR may only be used on structs or enums
    f: (),
}
