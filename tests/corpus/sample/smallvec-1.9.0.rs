// Structs, enums and unions copied from the sources of smallvec-1.9.0 (license MIT OR Apache-2.0),
// each under the file and line it came from. The unit tests round-trip every
// item here through the parser and printer.

// src/lib.rs:276
/// Error type for APIs with fallible heap allocation
#[derive(Debug)]
pub enum CollectionAllocErr {
    /// Overflow `usize::MAX` or other error during size computation
    CapacityOverflow,
    /// The allocator return an error
    AllocErr {
        /// The layout that was passed to the allocator
        layout: Layout,
    },
}

// src/lib.rs:325
/// An iterator that removes the items from a `SmallVec` and yields them by value.
///
/// Returned from [`SmallVec::drain`][1].
///
/// [1]: struct.SmallVec.html#method.drain
pub struct Drain<'a, T: 'a + Array> {
    tail_start: usize,
    tail_len: usize,
    iter: slice::Iter<'a, T::Item>,
    vec: NonNull<SmallVec<T>>,
}

// src/lib.rs:408
#[cfg(feature = "union")]
union SmallVecData<A: Array> {
    inline: core::mem::ManuallyDrop<MaybeUninit<A>>,
    heap: (*mut A::Item, usize),
}

// src/lib.rs:459
#[cfg(not(feature = "union"))]
enum SmallVecData<A: Array> {
    Inline(MaybeUninit<A>),
    Heap((*mut A::Item, usize)),
}

// src/lib.rs:1158
struct DropOnPanic<T> {
    start: *mut T,
    skip: Range<usize>, // Space we copied-out-of, but haven't written-to yet.
    len: usize,
}

// src/lib.rs:1635
#[cfg(feature = "serde")]
struct SmallVecVisitor<A> {
    phantom: PhantomData<A>,
}

// src/lib.rs:1891
/// An iterator that consumes a `SmallVec` and yields its items by value.
///
/// Returned from [`SmallVec::into_iter`][1].
///
/// [1]: struct.SmallVec.html#method.into_iter
pub struct IntoIter<A: Array> {
    data: SmallVec<A>,
    current: usize,
    end: usize,
}

// src/lib.rs:2021
/// Set the length of the vec when the `SetLenOnDrop` value goes out of scope.
///
/// Copied from https://github.com/rust-lang/rust/pull/36355
struct SetLenOnDrop<'a> {
    len: &'a mut usize,
    local_len: usize,
}

// src/tests.rs:175
struct DropCounter<'a>(&'a Cell<i32>);

// src/tests.rs:276
struct MockHintIter<T: Iterator> {
    x: T,
    hint: usize,
}

// src/tests.rs:335
struct PanicOnDoubleDrop {
    dropped: Box<bool>,
}

// src/tests.rs:354
/// Claims to yield `hint` items, but actually yields `count`, then panics.
struct BadIter {
    hint: usize,
    count: usize,
}

// src/tests.rs:473
struct DropPanic;
