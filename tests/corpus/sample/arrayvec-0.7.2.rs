// Structs, enums and unions copied from the sources of arrayvec-0.7.2 (license MIT OR Apache-2.0),
// each under the file and line it came from. The unit tests round-trip every
// item here through the parser and printer.

// src/array_string.rs:23
/// A string with a fixed capacity.
///
/// The `ArrayString` is a string backed by a fixed size array. It keeps track
/// of its length, and is parameterized by `CAP` for the maximum capacity.
///
/// `CAP` is of type `usize` but is range limited to `u32::MAX`; attempting to create larger
/// arrayvecs with larger capacity will panic.
///
/// The string is a contiguous value that you can store directly on the stack
/// if needed.
#[derive(Copy)]
pub struct ArrayString<const CAP: usize> {
    // the `len` first elements of the array are initialized
    xs: [MaybeUninit<u8>; CAP],
    len: LenUint,
}

// src/array_string.rs:591
struct ArrayStringVisitor<const CAP: usize>(PhantomData<[u8; CAP]>);

// src/arrayvec.rs:470
struct BackshiftOnDrop<'a, T, const CAP: usize> {
    v: &'a mut ArrayVec<T, CAP>,
    processed_len: usize,
    deleted_cnt: usize,
    original_len: usize,
}

// src/arrayvec.rs:846
/// By-value iterator for `ArrayVec`.
pub struct IntoIter<T, const CAP: usize> {
    index: usize,
    v: ArrayVec<T, CAP>,
}

// src/arrayvec.rs:990
struct ScopeExitGuard<T, Data, F>
    where F: FnMut(&Data, &mut T)
{
    value: T,
    data: Data,
    f: F,
}

// src/arrayvec.rs:1241
struct ArrayVecVisitor<'de, T: Deserialize<'de>, const CAP: usize>(PhantomData<(&'de (), [T; CAP])>);

// src/errors.rs:7
/// Error value indicating insufficient capacity
#[derive(Clone, Copy, Eq, Ord, PartialEq, PartialOrd)]
pub struct CapacityError<T = ()> {
    element: T,
}

// src/utils.rs:4
pub(crate) struct MakeMaybeUninit<T, const N: usize>(PhantomData<fn() -> T>);

// tests/tests.rs:105
#[derive(Clone)]
struct Bump<'a>(&'a Cell<i32>);

// tests/tests.rs:199
struct Bump<'a>(&'a Cell<i32>);

// tests/tests.rs:402
struct DropPanic;

// tests/tests.rs:641
struct Bump<'a>(&'a Cell<i32>);
