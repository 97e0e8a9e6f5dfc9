// What only `std` has on the oldest supported compiler: `CStr` and `CString`
// moved to `core` and `alloc` in 1.64 and the address types to `core` in
// 1.77, so they are taken from `std` for every compiler.
use crate::TarnWick;
use std::borrow::Cow;
use std::collections::{HashMap, HashSet};
use std::ffi::{CStr, CString, OsStr, OsString};
use std::hash::{BuildHasher, Hash};
use std::net::{IpAddr, Ipv4Addr, Ipv6Addr, SocketAddr, SocketAddrV4, SocketAddrV6};
use std::path::{Path, PathBuf};
use std::time::{Instant, SystemTime};

copy_from_self!(
    IpAddr,
    Ipv4Addr,
    Ipv6Addr,
    SocketAddr,
    SocketAddrV4,
    SocketAddrV6
);
copy_from_self!(Instant, SystemTime);

// The string types beside `str`, each with what `str` and `String` have: the
// borrowed form lends from either, `Cow` borrows from either, and the owned
// form clones itself.
macro_rules! string_impls {
    ($($borrowed:ty, $owned:ty;)*) => {$(
        impl<'tw> TarnWick<'tw, $borrowed> for &'tw $borrowed {
            #[inline]
            fn tarn_wick(this: &'tw $borrowed) -> Self {
                this
            }
        }

        impl<'tw> TarnWick<'tw, $owned> for &'tw $borrowed {
            #[inline]
            fn tarn_wick(this: &'tw $owned) -> Self {
                this
            }
        }

        impl<'tw> TarnWick<'tw, $borrowed> for Cow<'tw, $borrowed> {
            #[inline]
            fn tarn_wick(this: &'tw $borrowed) -> Self {
                Cow::Borrowed(this)
            }
        }

        impl<'tw> TarnWick<'tw, $owned> for Cow<'tw, $borrowed> {
            #[inline]
            fn tarn_wick(this: &'tw $owned) -> Self {
                Cow::Borrowed(this)
            }
        }

        impl<'tw> TarnWick<'tw, $owned> for $owned {
            #[inline]
            fn tarn_wick(this: &'tw $owned) -> Self {
                this.clone()
            }
        }
    )*};
}

string_impls! {
    Path, PathBuf;
    OsStr, OsString;
    CStr, CString;
}

// Rebuilt like `Vec`, with a clone of the source's hasher rather than a new
// one: the hasher need not be `Default`, and a keyed one (`RandomState`, or a
// user's) keeps its keys in the view.
impl<'tw, K, V, KC, VC, S> TarnWick<'tw, HashMap<KC, VC, S>> for HashMap<K, V, S>
where
    K: TarnWick<'tw, KC> + Eq + Hash,
    V: TarnWick<'tw, VC>,
    S: BuildHasher + Clone,
{
    fn tarn_wick(this: &'tw HashMap<KC, VC, S>) -> Self {
        let mut map = HashMap::with_capacity_and_hasher(this.len(), this.hasher().clone());
        map.extend(this.iter().map(|(k, v)| (K::tarn_wick(k), V::tarn_wick(v))));
        map
    }
}

impl<'tw, T, C, S> TarnWick<'tw, HashSet<C, S>> for HashSet<T, S>
where
    T: TarnWick<'tw, C> + Eq + Hash,
    S: BuildHasher + Clone,
{
    fn tarn_wick(this: &'tw HashSet<C, S>) -> Self {
        let mut set = HashSet::with_capacity_and_hasher(this.len(), this.hasher().clone());
        set.extend(this.iter().map(T::tarn_wick));
        set
    }
}
