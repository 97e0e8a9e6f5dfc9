use crate::TarnWick;
#[cfg(feature = "alloc")]
use alloc::collections::btree_map;
use core::iter::{Chain, Enumerate, Skip, Take, Zip};
use core::slice;
use core::str::{CharIndices, Chars};

// A borrowing iterator is converted by cloning it: the clone walks the same
// data from the same position, and the compiler shortens its lifetime because
// every iterator here is covariant in it. That subtyping applies only to
// spelled-out types, so each adapter is written over each iterator rather
// than over any part that converts. `Peekable` is left out on purpose: it
// stores a peeked `I::Item`, which makes it invariant in its iterator.
//
// An iterator is given as its path and type parameters. `Zip` pairs every
// one of the first list with every one of the second, whose parameters are
// named apart: the slice and string iterators, the ones zipped in practice.
// Pairing the map iterators as well would be 27 more impls, about a sixth
// more of the crate's compile time, for shapes seldom seen.
macro_rules! iter_impls {
    ({$($iter:tt)*} $others:tt) => {$(
        iter_impls!(@one $iter);
        iter_impls!(@zip $iter; $others);
    )*};
    (@one [$($i:ident)::+ $(, $p:ident)*]) => {
        iter_impls!(@impl [$($p),*] $($i)::+<'a $(, $p)*>, $($i)::+<'tw $(, $p)*>);
        iter_impls!(@impl [$($p),*]
            Enumerate<$($i)::+<'a $(, $p)*>>, Enumerate<$($i)::+<'tw $(, $p)*>>);
        iter_impls!(@impl [$($p),*] Skip<$($i)::+<'a $(, $p)*>>, Skip<$($i)::+<'tw $(, $p)*>>);
        iter_impls!(@impl [$($p),*] Take<$($i)::+<'a $(, $p)*>>, Take<$($i)::+<'tw $(, $p)*>>);
        iter_impls!(@impl [$($p),*]
            Chain<$($i)::+<'a $(, $p)*>, $($i)::+<'a $(, $p)*>>,
            Chain<$($i)::+<'tw $(, $p)*>, $($i)::+<'tw $(, $p)*>>);
    };
    (@zip $iter:tt; {$($other:tt)*}) => {
        $(iter_impls!(@pair $iter $other);)*
    };
    (@pair [$($i:ident)::+ $(, $p:ident)*] [$($j:ident)::+ $(, $q:ident)*]) => {
        iter_impls!(@impl [$($p,)* $($q),*]
            Zip<$($i)::+<'a $(, $p)*>, $($j)::+<'a $(, $q)*>>,
            Zip<$($i)::+<'tw $(, $p)*>, $($j)::+<'tw $(, $q)*>>);
    };
    (@impl [$($p:ident),* $(,)?] $long:ty, $short:ty) => {
        impl<'tw, 'a, $($p),*> TarnWick<'tw, $long> for $short {
            #[inline]
            fn tarn_wick(this: &'tw $long) -> Self {
                this.clone()
            }
        }
    };
}

iter_impls! {
    { [slice::Iter, T] [Chars] [CharIndices] }
    { [slice::Iter, U] [Chars] [CharIndices] }
}

#[cfg(feature = "alloc")]
iter_impls! {
    { [btree_map::Iter, K, V] [btree_map::Keys, K, V] [btree_map::Values, K, V] }
    {}
}
