use core::cmp::Ordering;
use core::marker::PhantomData;
use core::num::NonZeroU32;
use core::ptr;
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
