use core::cell::Cell;
use core::cmp::{Ordering, Reverse};
use core::marker::PhantomData;
use core::num::{NonZeroU32, Wrapping};
use core::ptr::{self, NonNull};
use core::time::Duration;
use tarnwick::TarnWick;

fn view<'tw, T: TarnWick<'tw, C>, C: ?Sized>(source: &'tw C) -> T {
    T::tarn_wick(source)
}

// Values that borrow nothing convert from themselves, each to an equal value.
#[test]
fn values_convert_from_themselves() {
    fn same<T: for<'tw> TarnWick<'tw, T> + PartialEq + core::fmt::Debug>(value: T) {
        assert_eq!(T::tarn_wick(&value), value);
    }
    same(7u8);
    same(u16::MAX);
    same(u32::MAX);
    same(u64::MAX);
    same(u128::MAX);
    same(usize::MAX);
    same(i8::MIN);
    same(i16::MIN);
    same(i32::MIN);
    same(i64::MIN);
    same(i128::MIN);
    same(isize::MIN);
    same(1.5f32);
    same(-0.25f64);
    same(true);
    same('λ');
    same(());
    same(NonZeroU32::new(9).unwrap());
    same(Duration::from_millis(1500));
    same(Ordering::Less);
    same(..);

    // Wrappers and ranges of plain values; their conversions of borrowed
    // contents are below.
    same(Wrapping(200u8));
    same(Reverse('r'));
    same(1u8..4);
    same(2u8..);
    same(..3u8);
    same(..=4u8);
    same(5u8..=6);
    // An inclusive range at its end stays at its end, which `start..=end`
    // alone would not.
    let mut done = 5u8..=6;
    done.by_ref().for_each(drop);
    let view: core::ops::RangeInclusive<u8> = view(&done);
    assert!(view.is_empty() && view.eq(done));
    same(Cell::new(7u16));

    let mut number = 8u32;
    same(&number as *const u32);
    same(&mut number as *mut u32);
    same(NonNull::from(&number));
    let text: &str = "unsized";
    same(text as *const str);
    same(NonNull::from(text));
}

// Function pointers of every form and arity convert from themselves, which is
// what lets a `PhantomData<fn() -> T>` marker stand for a plain parameter.
#[test]
fn function_pointers_convert_from_themselves() {
    fn same<T: for<'tw> TarnWick<'tw, T> + PartialEq + core::fmt::Debug>(value: T) {
        assert_eq!(T::tarn_wick(&value), value);
    }
    fn none() -> u8 {
        1
    }
    unsafe fn unsafe_one(a: u8) -> u8 {
        a
    }
    extern "C" fn c_two(a: u8, b: u16) -> u16 {
        u16::from(a) + b
    }
    unsafe extern "C" fn unsafe_c_three(a: u8, b: u8, c: u8) -> u8 {
        a ^ b ^ c
    }
    #[allow(clippy::too_many_arguments)]
    fn twelve(
        a: u8,
        b: u8,
        c: u8,
        d: u8,
        e: u8,
        f: u8,
        g: u8,
        h: u8,
        i: u8,
        j: u8,
        k: u8,
        l: u8,
    ) -> u8 {
        a + b + c + d + e + f + g + h + i + j + k + l
    }
    same(none as fn() -> u8);
    same(unsafe_one as unsafe fn(u8) -> u8);
    same(c_two as extern "C" fn(u8, u16) -> u16);
    same(unsafe_c_three as unsafe extern "C" fn(u8, u8, u8) -> u8);
    let twelve = twelve as fn(u8, u8, u8, u8, u8, u8, u8, u8, u8, u8, u8, u8) -> u8;
    same(twelve);
    assert_eq!(
        view::<fn(u8, u8, u8, u8, u8, u8, u8, u8, u8, u8, u8, u8) -> u8, _>(&twelve)(
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1
        ),
        12
    );

    fn markers<T>()
    where
        PhantomData<fn() -> T>: for<'tw> TarnWick<'tw, PhantomData<fn() -> T>>,
        PhantomData<*const T>: for<'tw> TarnWick<'tw, PhantomData<*const T>>,
        PhantomData<fn(T)>: for<'tw> TarnWick<'tw, PhantomData<fn(T)>>,
    {
    }
    // A type that converts in no way at all: the marker does not hold one.
    struct Opaque;
    markers::<u8>();
    markers::<Opaque>();
}

#[test]
fn references_keep_pointing_into_the_source() {
    let text = String::from("harbour");
    let long: &str = &text;
    let short: &str = view(&long);
    assert!(ptr::eq(short, long));

    let bytes: &[u8] = b"quay";
    let short: &[u8] = view(&bytes);
    assert!(ptr::eq(short, bytes));

    let number = 5u64;
    let long: &u64 = &number;
    let short: &u64 = view(&long);
    assert!(ptr::eq(short, &number));

    let unsized_str: &str = view(text.as_str());
    assert!(ptr::eq(unsized_str, text.as_str()));
    let slice: &[u8] = view(&bytes[1..]);
    assert!(ptr::eq(slice, &bytes[1..]));
}

#[test]
fn structural_conversions_convert_each_element() {
    let text = String::from("mast");
    let word: &str = &text;

    // The results borrow from the source value, so each source is bound
    // rather than a temporary.
    let source = Some(word);
    let some: Option<&str> = view(&source);
    assert!(ptr::eq(some.unwrap(), word));
    let none: Option<&str> = view(&None::<&str>);
    assert_eq!(none, None);

    let source = Ok::<&str, u8>(word);
    let ok: Result<&str, u8> = view(&source);
    assert!(ptr::eq(ok.unwrap(), word));
    let err: Result<&str, u8> = view(&Err::<&str, u8>(3));
    assert_eq!(err, Err(3));

    let source = (word, 4u8);
    let pair: (&str, u8) = view(&source);
    assert!(ptr::eq(pair.0, word));
    assert_eq!(pair.1, 4);
    let source = (0u8, 1u8, 2u8, 3u8, 4u8, 5u8, 6u8, 7u8, 8u8, 9u8, 10u8, word);
    type Twelve<'a> = (u8, u8, u8, u8, u8, u8, u8, u8, u8, u8, u8, &'a str);
    let twelve: Twelve<'_> = view(&source);
    assert_eq!((twelve.0, twelve.10), (0, 10));
    assert!(ptr::eq(twelve.11, word));

    let words = [word, &text[1..], &text[2..]];
    let array: [&str; 3] = view(&words);
    for (got, want) in array.iter().zip(words.iter()) {
        assert!(ptr::eq(*got, *want));
    }
    let empty: [u8; 0] = view(&[]);
    assert!(empty.is_empty());

    let source = Some([(word, true)]);
    let nested: Option<[(&str, bool); 1]> = view(&source);
    assert!(ptr::eq(nested.unwrap()[0].0, word));

    let _: PhantomData<&str> = view(&PhantomData::<&'static str>);

    let source = (Reverse(word), Wrapping(word));
    let wrapped: (Reverse<&str>, Wrapping<&str>) = view(&source);
    assert!(ptr::eq(wrapped.0 .0, word) && ptr::eq(wrapped.1 .0, word));
    let source = (word..&text[1..], &text[2..].., ..word, ..=word);
    type Ranges<'a> = (
        core::ops::Range<&'a str>,
        core::ops::RangeFrom<&'a str>,
        core::ops::RangeTo<&'a str>,
        core::ops::RangeToInclusive<&'a str>,
    );
    let ranges: Ranges<'_> = view(&source);
    assert!(ptr::eq(ranges.0.start, word) && ptr::eq(ranges.0.end, &text[1..]));
    assert!(ptr::eq(ranges.1.start, &text[2..]));
    assert!(ptr::eq(ranges.2.end, word) && ptr::eq(ranges.3.end, word));
}

// Iterators are converted part-way through: the view goes on from where the
// source is, over the source's data.
#[test]
fn borrowing_iterators_continue_where_the_source_is() {
    let text = String::from("λ-rigging");
    let bytes = [1u8, 2, 3, 4];

    let mut chars = text.chars();
    chars.next();
    let short: core::str::Chars<'_> = view(&chars);
    assert!(ptr::eq(short.as_str(), chars.as_str()));
    let mut indices = text.char_indices();
    indices.next();
    let short: core::str::CharIndices<'_> = view(&indices);
    assert!(ptr::eq(short.as_str(), indices.as_str()));
    assert!(short.eq(indices.clone()));
    let mut iter = bytes.iter();
    iter.next();
    let short: core::slice::Iter<'_, u8> = view(&iter);
    assert!(ptr::eq(short.as_slice(), iter.as_slice()));

    // Each adapter over each kind, advanced so that its own state counts.
    let mut enumerated = text.chars().enumerate();
    enumerated.next();
    let short: core::iter::Enumerate<core::str::Chars<'_>> = view(&enumerated);
    assert_eq!(
        short.collect::<Vec<_>>(),
        enumerated.clone().collect::<Vec<_>>()
    );
    let skipped = bytes.iter().skip(2);
    let short: core::iter::Skip<core::slice::Iter<'_, u8>> = view(&skipped);
    let (got, want): (Vec<&u8>, Vec<&u8>) = (short.collect(), skipped.clone().collect());
    assert!(got.len() == 2 && got.iter().zip(&want).all(|(g, w)| ptr::eq(*g, *w)));
    let mut taken = text.char_indices().take(3);
    taken.next();
    let short: core::iter::Take<core::str::CharIndices<'_>> = view(&taken);
    assert_eq!(short.collect::<Vec<_>>(), taken.clone().collect::<Vec<_>>());
    let mut zipped = bytes.iter().zip(text.chars());
    zipped.next();
    let short: core::iter::Zip<core::slice::Iter<'_, u8>, core::str::Chars<'_>> = view(&zipped);
    let (got, want): (Vec<_>, Vec<_>) = (short.collect(), zipped.clone().collect());
    assert!(got.len() == 3 && got.iter().zip(&want).all(|(g, w)| ptr::eq(g.0, w.0)));
    let mut chained = bytes[..1].iter().chain(bytes[2..].iter());
    chained.next();
    type Chained<'a> = core::iter::Chain<core::slice::Iter<'a, u8>, core::slice::Iter<'a, u8>>;
    let short: Chained<'_> = view(&chained);
    let (got, want): (Vec<&u8>, Vec<&u8>) = (short.collect(), chained.clone().collect());
    assert!(got.len() == 2 && got.iter().zip(&want).all(|(g, w)| ptr::eq(*g, *w)));
}

#[cfg(feature = "alloc")]
mod alloc_types {
    use super::view;
    use core::ptr;
    use std::borrow::Cow;
    use std::rc::Rc;
    use std::sync::Arc;

    #[test]
    fn owners_lend_their_contents() {
        let string = String::from("anchor");
        let from_string: &str = view(&string);
        assert!(ptr::eq(from_string, string.as_str()));

        let vec = vec![1u8, 2, 3];
        let from_vec: &[u8] = view(&vec);
        assert!(ptr::eq(from_vec, vec.as_slice()));

        let boxed: Box<str> = "hull".into();
        let from_box: &str = view(&boxed);
        assert!(ptr::eq(from_box, &*boxed));

        let rc: Rc<[u8]> = Rc::from(&b"rope"[..]);
        let from_rc: &[u8] = view(&rc);
        assert!(ptr::eq(from_rc, &*rc));

        let arc: Arc<str> = Arc::from("sail");
        let from_arc: &str = view(&arc);
        assert!(ptr::eq(from_arc, &*arc));

        let cow: Cow<'static, str> = Cow::Owned(String::from("deck"));
        let from_cow: &str = view(&cow);
        assert!(ptr::eq(from_cow, &*cow));
    }

    #[test]
    fn cow_views_are_borrowed_into_the_source() {
        #[allow(clippy::ptr_arg)] // the variant is what is being tested
        fn borrowed_at<B: ?Sized + ToOwned>(cow: &Cow<'_, B>, at: &B) -> bool {
            matches!(cow, Cow::Borrowed(b) if ptr::eq(*b, at))
        }

        let owned: Cow<'static, str> = Cow::Owned(String::from("bow"));
        let from_owned: Cow<'_, str> = view(&owned);
        assert!(borrowed_at(&from_owned, &*owned));

        let borrowed: Cow<'static, str> = Cow::Borrowed("stern");
        let from_borrowed: Cow<'_, str> = view(&borrowed);
        assert!(borrowed_at(&from_borrowed, &*borrowed));

        let string = String::from("keel");
        let from_string: Cow<'_, str> = view(&string);
        assert!(borrowed_at(&from_string, string.as_str()));
        let from_str: Cow<'_, str> = view(string.as_str());
        assert!(borrowed_at(&from_str, string.as_str()));

        let vec = vec![4u16, 5];
        let from_vec: Cow<'_, [u16]> = view(&vec);
        assert!(borrowed_at(&from_vec, vec.as_slice()));
        let from_slice: Cow<'_, [u16]> = view(vec.as_slice());
        assert!(borrowed_at(&from_slice, vec.as_slice()));

        let bytes: Cow<'static, [u8]> = Cow::Owned(vec![9, 8]);
        let from_bytes: Cow<'_, [u8]> = view(&bytes);
        assert!(borrowed_at(&from_bytes, &*bytes));
    }

    #[test]
    fn containers_convert_or_share() {
        let string = String::from("bilge");
        let copy: String = view(&string);
        assert_eq!(copy, string);
        assert_ne!(copy.as_ptr(), string.as_ptr());

        let words: Vec<&str> = vec![&string[..], &string[1..]];
        let rebuilt: Vec<&str> = view(&words);
        assert_eq!(rebuilt.len(), 2);
        assert!(ptr::eq(rebuilt[1], words[1]));
        let numbers: Vec<u32> = view(&vec![1u32, 2]);
        assert_eq!(numbers, [1, 2]);

        let boxed: Box<&str> = Box::new(&string[2..]);
        let reboxed: Box<&str> = view(&boxed);
        assert!(ptr::eq(*reboxed, *boxed));

        let rc: Rc<str> = Rc::from("tiller");
        let shared: Rc<str> = view(&rc);
        assert!(Rc::ptr_eq(&shared, &rc));
        let arc: Arc<[u8]> = Arc::from(&b"oar"[..]);
        let shared: Arc<[u8]> = view(&arc);
        assert!(Arc::ptr_eq(&shared, &arc));
    }
}

#[cfg(feature = "alloc")]
mod collections {
    use super::view;
    use core::cmp::Reverse;
    use core::ptr;
    use std::collections::{btree_map, BTreeMap, BTreeSet, BinaryHeap, LinkedList, VecDeque};

    /// Whether two sequences of borrowed strings are the same strings, each
    /// pointing at the same memory.
    fn same_strs<'a, 'b>(
        view: impl IntoIterator<Item = &'a str>,
        source: impl IntoIterator<Item = &'b str>,
    ) -> bool {
        let (view, source): (Vec<&str>, Vec<&str>) =
            (view.into_iter().collect(), source.into_iter().collect());
        view.len() == source.len() && view.iter().zip(&source).all(|(v, s)| ptr::eq(*v, *s))
    }

    #[test]
    fn collections_are_rebuilt_around_converted_elements() {
        let text = String::from("mizzen topsail");
        let words = [&text[..6], &text[7..], &text[3..9]];

        let deque: VecDeque<&str> = words.iter().copied().collect();
        let short: VecDeque<&str> = view(&deque);
        assert!(same_strs(short, deque.iter().copied()));
        let list: LinkedList<&str> = words.iter().copied().collect();
        let short: LinkedList<&str> = view(&list);
        assert!(same_strs(short, list.iter().copied()));
        let set: BTreeSet<&str> = words.iter().copied().collect();
        let short: BTreeSet<&str> = view(&set);
        assert!(same_strs(short, set.iter().copied()));
        let heap: BinaryHeap<Reverse<&str>> = words.iter().copied().map(Reverse).collect();
        let short: BinaryHeap<Reverse<&str>> = view(&heap);
        assert!(same_strs(
            short.into_sorted_vec().into_iter().map(|r| r.0),
            heap.clone().into_sorted_vec().into_iter().map(|r| r.0)
        ));
        let boxed: Box<[&str]> = words.iter().copied().collect();
        let short: Box<[&str]> = view(&boxed);
        assert!(same_strs(short.iter().copied(), boxed.iter().copied()));

        // Borrowed keys and values, converted both; owned ones, cloned.
        let map: BTreeMap<&str, Option<&str>> = words.iter().map(|w| (*w, Some(&w[1..]))).collect();
        let short: BTreeMap<&str, Option<&str>> = view(&map);
        assert!(same_strs(short.keys().copied(), map.keys().copied()));
        assert!(same_strs(
            short.values().map(|v| v.unwrap()),
            map.values().map(|v| v.unwrap())
        ));
        let owned: BTreeMap<String, Vec<u8>> =
            vec![(String::from("k"), vec![1])].into_iter().collect();
        let short: BTreeMap<String, Vec<u8>> = view(&owned);
        assert_eq!(short, owned);
        let owned: Box<str> = "owned".into();
        let short: Box<str> = view(&owned);
        assert_eq!(
            (&*short, short.as_ptr() == owned.as_ptr()),
            ("owned", false)
        );
    }

    #[test]
    fn map_iterators_continue_where_the_source_is() {
        let text = String::from("sheet halyard brace");
        let map: BTreeMap<&str, &str> = vec![(&text[..5], &text[6..13]), (&text[14..], &text[..1])]
            .into_iter()
            .collect();
        let mut iter = map.iter();
        iter.next();
        let short: btree_map::Iter<'_, &str, &str> = view(&iter);
        let (got, want): (Vec<_>, Vec<_>) = (short.collect(), iter.clone().collect());
        assert!(got.len() == 1 && ptr::eq(got[0].0, want[0].0) && ptr::eq(got[0].1, want[0].1));
        let keys = map.keys();
        let short: btree_map::Keys<'_, &str, &str> = view(&keys);
        assert!(same_strs(short.copied(), keys.clone().copied()));
        let values = map.values().enumerate();
        let short: core::iter::Enumerate<btree_map::Values<'_, &str, &str>> = view(&values);
        assert!(same_strs(short.map(|v| *v.1), values.clone().map(|v| *v.1)));
    }
}

#[cfg(feature = "std")]
mod std_types {
    use super::view;
    use std::borrow::Cow;
    use std::collections::hash_map::DefaultHasher;
    use std::collections::{HashMap, HashSet};
    use std::ffi::{CStr, CString, OsStr, OsString};
    use std::hash::BuildHasher;
    use std::net::{IpAddr, Ipv4Addr, Ipv6Addr, SocketAddr, SocketAddrV4, SocketAddrV6};
    use std::path::{Path, PathBuf};
    use std::ptr;
    use std::time::{Instant, SystemTime};
    use tarnwick::TarnWick;

    #[test]
    fn values_convert_from_themselves() {
        fn same<T: for<'tw> TarnWick<'tw, T> + PartialEq + core::fmt::Debug>(value: T) {
            assert_eq!(T::tarn_wick(&value), value);
        }
        let v4 = Ipv4Addr::new(192, 0, 2, 1);
        same(v4);
        same(Ipv6Addr::LOCALHOST);
        same(IpAddr::V4(v4));
        same(SocketAddrV4::new(v4, 80));
        same(SocketAddrV6::new(Ipv6Addr::LOCALHOST, 443, 0, 0));
        same(SocketAddr::from((v4, 8080)));
        same(Instant::now());
        same(SystemTime::now());
    }

    /// The three string types beside `str`: each borrowed form and `Cow` lend
    /// from the borrowed and the owned form, and the owned form clones.
    #[test]
    fn paths_os_strings_and_c_strings_lend_like_str() {
        fn lends<B, O>(owned: O)
        where
            B: ?Sized + ToOwned + core::fmt::Debug + PartialEq,
            O: core::ops::Deref<Target = B> + PartialEq + core::fmt::Debug,
            for<'tw> &'tw B: TarnWick<'tw, B> + TarnWick<'tw, O> + TarnWick<'tw, &'tw B>,
            for<'tw> Cow<'tw, B>: TarnWick<'tw, B> + TarnWick<'tw, O> + TarnWick<'tw, Cow<'tw, B>>,
            for<'tw> O: TarnWick<'tw, O>,
        {
            let borrowed: &B = &owned;
            assert!(ptr::eq(view::<&B, _>(&owned), borrowed));
            assert!(ptr::eq(view::<&B, B>(borrowed), borrowed));
            assert!(ptr::eq(view::<&B, _>(&borrowed), borrowed));
            for cow in [
                view::<Cow<'_, B>, _>(&owned),
                view::<Cow<'_, B>, B>(borrowed),
            ] {
                assert!(matches!(cow, Cow::Borrowed(b) if ptr::eq(b, borrowed)));
            }
            let source: Cow<'_, B> = Cow::Owned(borrowed.to_owned());
            let cow: Cow<'_, B> = view(&source);
            assert!(matches!(cow, Cow::Borrowed(b) if ptr::eq(b, &*source)));
            let clone: O = view(&owned);
            assert!(clone == owned && !ptr::eq(&*clone, borrowed));
        }
        lends::<Path, PathBuf>(PathBuf::from("/var/log"));
        lends::<OsStr, OsString>(OsString::from("capstan"));
        lends::<CStr, CString>(CString::new("windlass").unwrap());
    }

    /// A hasher with state of its own, to tell whether the view's is a clone
    /// of the source's.
    #[derive(Clone, Debug, PartialEq)]
    struct Seeded(u64);

    impl BuildHasher for Seeded {
        type Hasher = DefaultHasher;
        fn build_hasher(&self) -> DefaultHasher {
            let mut hasher = DefaultHasher::new();
            std::hash::Hasher::write_u64(&mut hasher, self.0);
            hasher
        }
    }

    #[test]
    fn hash_collections_keep_the_source_s_hasher() {
        let text = String::from("gaff vang boom");
        let mut map = HashMap::with_hasher(Seeded(17));
        map.insert(&text[..4], vec![&text[5..9]]);
        map.insert(&text[10..], vec![]);
        let short: HashMap<&str, Vec<&str>, Seeded> = view(&map);
        assert_eq!((short.hasher(), short.len()), (&Seeded(17), 2));
        for (key, values) in &map {
            let (got_key, got_values) = short.get_key_value(key).unwrap();
            assert!(ptr::eq(*got_key, *key));
            assert!(got_values.iter().zip(values).all(|(g, v)| ptr::eq(*g, *v)));
        }

        let mut set = HashSet::with_hasher(Seeded(3));
        set.extend([&text[..4], &text[5..9]]);
        let short: HashSet<&str, Seeded> = view(&set);
        assert_eq!((short.hasher(), short.len()), (&Seeded(3), 2));
        assert!(set.iter().all(|w| ptr::eq(*short.get(w).unwrap(), *w)));

        let owned: HashMap<PathBuf, u8> = vec![(PathBuf::from("a"), 1)].into_iter().collect();
        let short: HashMap<PathBuf, u8> = view(&owned);
        assert_eq!(short, owned);
    }
}

// Impls written token for token as the derive writes them (only the line
// breaks differ), so that a change to the impls above that would break
// generated code breaks these first.
#[allow(clippy::match_single_binding)]
mod generated_shapes {
    use core::ptr;

    #[derive(Clone, Copy, Debug, PartialEq)]
    struct Pair<A, B: Ord> {
        a: A,
        b: B,
    }

    #[rustfmt::skip]
    impl<'tw, A, B: Ord> tarnwick::TarnWick<'tw, Pair<A, B>> for Pair<A, B> where A: Copy + 'static, B: Copy + 'static {
        fn tarn_wick(this: &'tw Self) -> Self { *this }
    }

    #[derive(Clone, Debug, PartialEq)]
    struct Labelled<T> {
        label: String,
        value: T,
    }

    #[rustfmt::skip]
    impl<'tw, T> tarnwick::TarnWick<'tw, Labelled<T>> for Labelled<T> where T: Clone + 'static {
        fn tarn_wick(this: &'tw Self) -> Self { this.clone() }
    }

    #[derive(Clone, Copy, Debug, PartialEq)]
    struct Unit;

    #[rustfmt::skip]
    impl<'tw, > tarnwick::TarnWick<'tw, Unit<>> for Unit<> where {
        fn tarn_wick(this: &'tw Self) -> Self { *this }
    }

    #[test]
    fn plain_impls_copy_or_clone() {
        let pair = Pair { a: 1u8, b: 'z' };
        assert_eq!(super::view::<Pair<u8, char>, _>(&pair), pair);
        let labelled = Labelled {
            label: "rudder".into(),
            value: 2i64,
        };
        assert_eq!(super::view::<Labelled<i64>, _>(&labelled), labelled);
        assert_eq!(super::view::<Unit, _>(&Unit), Unit);
    }

    struct View<'a, T> {
        name: &'a str,
        item: T,
        // #[tarnwick(clone)]
        tag: String,
    }

    #[rustfmt::skip]
    impl<'tw, 'tw_inner, T> tarnwick::TarnWick<'tw, View<'tw_inner, T>> for View<'tw, T> where T: tarnwick::TarnWick<'tw, T>, {
        fn tarn_wick(this: &'tw View<'tw_inner, T>) -> Self {
            match *this {
                View { name: ref __binding_0, item: ref __binding_1, tag: ref __binding_2, } => {
                    View {
                        name: <&'tw str as tarnwick::TarnWick<'tw, &'tw_inner str>>::tarn_wick(__binding_0),
                        item: <T as tarnwick::TarnWick<'tw, T>>::tarn_wick(__binding_1),
                        tag: __binding_2.clone(),
                    }
                }
            }
        }
    }

    // A borrowing parameter and no lifetime parameter: `'tw_inner` is
    // declared all the same, and only the substitute predicate uses it.
    struct Wrapper<T> {
        value: T,
    }

    #[rustfmt::skip]
    impl<'tw, 'tw_inner, T, TTWParamC> tarnwick::TarnWick<'tw, Wrapper<TTWParamC>> for Wrapper<T>
    where
        T: tarnwick::TarnWick<'tw, TTWParamC>,
        TTWParamC: tarnwick::TarnWick<'tw_inner, T>,
    {
        fn tarn_wick(this: &'tw Wrapper<TTWParamC>) -> Self {
            match *this {
                Wrapper { value: ref __binding_0, } => {
                    Wrapper { value: <T as tarnwick::TarnWick<'tw, TTWParamC>>::tarn_wick(__binding_0), }
                }
            }
        }
    }

    #[test]
    fn borrowing_impls_point_into_the_source() {
        let text = String::from("lantern");
        let source = View {
            name: &text,
            item: 3u16,
            tag: String::from("t"),
        };
        let view: View<'_, u16> = super::view(&source);
        assert!(ptr::eq(view.name, source.name));
        assert_eq!((view.item, view.tag.as_str()), (3, "t"));
        assert_ne!(view.tag.as_ptr(), source.tag.as_ptr());

        let long = Wrapper { value: &text[4..] };
        let short: Wrapper<&str> = super::view(&long);
        assert!(ptr::eq(short.value, long.value));

        // A view as the borrowing parameter.
        let long = Wrapper { value: source };
        let short: Wrapper<View<'_, u16>> = super::view(&long);
        assert!(ptr::eq(short.value.name, long.value.name));
    }

    #[cfg(feature = "alloc")]
    mod with_alloc {
        use super::View;
        use core::ptr;

        // The field kinds that the derive converts through the trait: a lifetime
        // and no type parameter (no predicate), a plain parameter alone
        // (`TARGET: TarnWick<'tw, TARGET>`) and a plain parameter next to a
        // lifetime (`TARGET: TarnWick<'tw, SOURCE>`), in tuple, struct-like and
        // unit variants.
        enum Record<'a, U> {
            Text(&'a str, u32, Option<&'a [u8]>),
            Mixed {
                words: std::borrow::Cow<'a, str>,
                values: Vec<U>,
                pair: Option<(U, &'a U)>,
                inner: View<'a, U>,
                marker: core::marker::PhantomData<&'a U>,
            },
            Empty,
        }

        #[rustfmt::skip]
        impl<'tw, 'tw_inner, U> tarnwick::TarnWick<'tw, Record<'tw_inner, U>> for Record<'tw, U>
        where
            Vec<U>: tarnwick::TarnWick<'tw, Vec<U>>,
            Option<(U, &'tw U)>: tarnwick::TarnWick<'tw, Option<(U, &'tw_inner U)>>,
            View<'tw, U>: tarnwick::TarnWick<'tw, View<'tw_inner, U>>,
            core::marker::PhantomData<&'tw U>: tarnwick::TarnWick<'tw, core::marker::PhantomData<&'tw_inner U>>,
        {
            fn tarn_wick(this: &'tw Record<'tw_inner, U>) -> Self {
                match *this {
                    Record::Text(ref __binding_0, ref __binding_1, ref __binding_2, ) => {
                        Record::Text(
                            <&'tw str as tarnwick::TarnWick<'tw, &'tw_inner str>>::tarn_wick(__binding_0),
                            *__binding_1,
                            <Option<&'tw [u8]> as tarnwick::TarnWick<'tw, Option<&'tw_inner [u8]>>>::tarn_wick(__binding_2),
                        )
                    }
                    Record::Mixed { words: ref __binding_0, values: ref __binding_1, pair: ref __binding_2, inner: ref __binding_3, marker: ref __binding_4, } => {
                        Record::Mixed {
                            words: <std::borrow::Cow<'tw, str> as tarnwick::TarnWick<'tw, std::borrow::Cow<'tw_inner, str>>>::tarn_wick(__binding_0),
                            values: <Vec<U> as tarnwick::TarnWick<'tw, Vec<U>>>::tarn_wick(__binding_1),
                            pair: <Option<(U, &'tw U)> as tarnwick::TarnWick<'tw, Option<(U, &'tw_inner U)>>>::tarn_wick(__binding_2),
                            inner: <View<'tw, U> as tarnwick::TarnWick<'tw, View<'tw_inner, U>>>::tarn_wick(__binding_3),
                            marker: <core::marker::PhantomData<&'tw U> as tarnwick::TarnWick<'tw, core::marker::PhantomData<&'tw_inner U>>>::tarn_wick(__binding_4),
                        }
                    }
                    Record::Empty => { Record::Empty }
                }
            }
        }

        // `#[tarnwick(may_borrow(T))]`: the source names the substitute
        // `TTWParamC`, whose own predicate comes after the fields' ones.
        struct Holder<'a, T> {
            label: &'a str,
            item: T,
            items: Vec<T>,
            slot: Option<T>,
        }

        #[rustfmt::skip]
        impl<'tw, 'tw_inner, T, TTWParamC> tarnwick::TarnWick<'tw, Holder<'tw_inner, TTWParamC>> for Holder<'tw, T>
        where
            T: tarnwick::TarnWick<'tw, TTWParamC>,
            Vec<T>: tarnwick::TarnWick<'tw, Vec<TTWParamC>>,
            Option<T>: tarnwick::TarnWick<'tw, Option<TTWParamC>>,
            TTWParamC: tarnwick::TarnWick<'tw_inner, T>,
        {
            fn tarn_wick(this: &'tw Holder<'tw_inner, TTWParamC>) -> Self {
                match *this {
                    Holder { label: ref __binding_0, item: ref __binding_1, items: ref __binding_2, slot: ref __binding_3, } => {
                        Holder {
                            label: <&'tw str as tarnwick::TarnWick<'tw, &'tw_inner str>>::tarn_wick(__binding_0),
                            item: <T as tarnwick::TarnWick<'tw, TTWParamC>>::tarn_wick(__binding_1),
                            items: <Vec<T> as tarnwick::TarnWick<'tw, Vec<TTWParamC>>>::tarn_wick(__binding_2),
                            slot: <Option<T> as tarnwick::TarnWick<'tw, Option<TTWParamC>>>::tarn_wick(__binding_3),
                        }
                    }
                }
            }
        }

        #[test]
        fn every_field_kind_converts() {
            let text = String::from("lantern");
            let number = 11u16;
            let source = Record::Mixed {
                words: std::borrow::Cow::Owned(String::from("w")),
                values: vec![1u16, 2],
                pair: Some((5, &number)),
                inner: View {
                    name: &text[1..],
                    item: 6,
                    tag: String::new(),
                },
                marker: core::marker::PhantomData,
            };
            let view: Record<'_, u16> = super::super::view(&source);
            match (&view, &source) {
                (
                    Record::Mixed {
                        words,
                        values,
                        pair,
                        inner,
                        ..
                    },
                    Record::Mixed {
                        words: source_words,
                        inner: source_inner,
                        ..
                    },
                ) => {
                    assert!(matches!(words, std::borrow::Cow::Borrowed(w)
                        if ptr::eq(*w, &**source_words)));
                    assert_eq!(values, &[1, 2]);
                    assert!(ptr::eq(pair.unwrap().1, &number));
                    assert!(ptr::eq(inner.name, source_inner.name));
                }
                _ => panic!("variant changed"),
            }

            let source: Record<'_, u16> = Record::Text(&text, 8, Some(b"ab"));
            match super::super::view::<Record<'_, u16>, _>(&source) {
                Record::Text(name, n, bytes) => {
                    assert!(ptr::eq(name, &*text));
                    assert_eq!((n, bytes), (8, Some(&b"ab"[..])));
                }
                _ => panic!("variant changed"),
            }

            assert!(matches!(
                super::super::view::<Record<'_, u16>, _>(&Record::Empty),
                Record::Empty
            ));
        }

        #[test]
        fn borrowing_parameters_convert_through_their_substitute() {
            let text = String::from("beacon");
            let long: Holder<'_, &str> = Holder {
                label: &text,
                item: &text[1..],
                items: vec![&text[2..]],
                slot: Some(&text[3..]),
            };
            let short: Holder<'_, &str> = super::super::view(&long);
            assert!(ptr::eq(short.label, long.label));
            assert!(ptr::eq(short.item, long.item));
            assert!(ptr::eq(short.items[0], long.items[0]));
            assert!(ptr::eq(short.slot.unwrap(), long.slot.unwrap()));

            let inner = View {
                name: &text[..2],
                item: 1u8,
                tag: String::new(),
            };
            let long: Holder<'_, View<'_, u8>> = Holder {
                label: &text,
                item: inner,
                items: Vec::new(),
                slot: None,
            };
            let short: Holder<'_, View<'_, u8>> = super::super::view(&long);
            assert!(ptr::eq(short.item.name, long.item.name));
        }
    }
}
