// Structs, enums and unions copied from the sources of generic-array-0.14.4 (license MIT),
// each under the file and line it came from. The unit tests round-trip every
// item here through the parser and printer.

// src/arr.rs:70
///
/// # With ellision
///
/// Testing that lifetimes aren't transmuted when they're ellided.
///
/// ```compile_fail
/// #[macro_use] extern crate generic_array;
/// fn main() {
///    fn unsound_lifetime_extension<'a, A>(a: &'a A) -> &'static A {
///        arr![&A; a][0]
///    }
/// }
/// ```
///
/// ```rust
/// #[macro_use] extern crate generic_array;
/// fn main() {
///    fn unsound_lifetime_extension<'a, A>(a: &'a A) -> &'a A {
///        arr![&A; a][0]
///    }
/// }
/// ```
///
/// # Without ellision
///
/// Testing that lifetimes aren't transmuted when they're specified explicitly.
///
/// ```compile_fail
/// #[macro_use] extern crate generic_array;
/// fn main() {
///    fn unsound_lifetime_extension<'a, A>(a: &'a A) -> &'static A {
///        arr![&'a A; a][0]
///    }
/// }
/// ```
///
/// ```compile_fail
/// #[macro_use] extern crate generic_array;
/// fn main() {
///    fn unsound_lifetime_extension<'a, A>(a: &'a A) -> &'static A {
///        arr![&'static A; a][0]
///    }
/// }
/// ```
///
/// ```rust
/// #[macro_use] extern crate generic_array;
/// fn main() {
///    fn unsound_lifetime_extension<'a, A>(a: &'a A) -> &'a A {
///        arr![&'a A; a][0]
///    }
/// }
/// ```
#[allow(dead_code)]
pub enum DocTests {}

// src/impl_serde.rs:28
struct GAVisitor<T, N> {
    _t: PhantomData<T>,
    _n: PhantomData<N>,
}

// src/iter.rs:8
/// An iterator that moves out of a `GenericArray`
pub struct GenericArrayIter<T, N: ArrayLength<T>> {
    // Invariants: index <= index_back <= N
    // Only values in array[index..index_back] are alive at any given time.
    // Values from array[..index] and array[index_back..] are already moved/dropped.
    array: ManuallyDrop<GenericArray<T, N>>,
    index: usize,
    index_back: usize,
}

// src/lib.rs:115
/// Internal type used to generate a struct of appropriate size
#[allow(dead_code)]
#[repr(C)]
#[doc(hidden)]
pub struct GenericArrayImplEven<T, U> {
    parent1: U,
    parent2: U,
    _marker: PhantomData<T>,
}

// src/lib.rs:169
/// Struct representing a generic array - `GenericArray<T, N>` works like [T; N]
#[allow(dead_code)]
#[repr(transparent)]
pub struct GenericArray<T, U: ArrayLength<T>> {
    data: U::ArrayType,
}

// src/lib.rs:201
/// Creates an array one element at a time using a mutable iterator
/// you can write to with `ptr::write`.
///
/// Incremenent the position while iterating to mark off created elements,
/// which will be dropped if `into_inner` is not called.
#[doc(hidden)]
pub struct ArrayBuilder<T, N: ArrayLength<T>> {
    array: MaybeUninit<GenericArray<T, N>>,
    position: usize,
}

// src/lib.rs:257
/// Consumes an array.
///
/// Increment the position while iterating and any leftover elements
/// will be dropped if position does not go to N
#[doc(hidden)]
pub struct ArrayConsumer<T, N: ArrayLength<T>> {
    array: ManuallyDrop<GenericArray<T, N>>,
    position: usize,
}

// tests/iter.rs:12
struct BadExact(usize);

// tests/iter.rs:134
struct R<'a> {
    i: &'a Cell<usize>,
}

// tests/mod.rs:27
#[derive(Clone)]
struct TestDrop<'a>(&'a Cell<u32>);

// tests/mod.rs:60
#[derive(Debug, PartialEq, Eq)]
struct NoClone<T>(T);

// tests/mod.rs:178
#[allow(unused)]
#[derive(Debug, Copy, Clone)]
enum E {
    V,
    V2(i32),
    V3 { h: bool, i: i32 },
}

// tests/mod.rs:186
#[allow(unused)]
#[derive(Debug, Copy, Clone)]
#[repr(C)]
#[repr(packed)]
struct Test {
    t: u16,
    s: u32,
    mm: bool,
    r: u16,
    f: u16,
    p: (),
    o: u32,
    ff: *const extern "C" fn(*const char) -> *const core::ffi::c_void,
    l: *const core::ffi::c_void,
    w: bool,
    q: bool,
    v: E,
}
