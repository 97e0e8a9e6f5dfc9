//! Raw identifiers as field, variant and parameter names.
#![allow(non_camel_case_types)]

use tarnwick::TarnWick;

#[derive(TarnWick)]
pub struct Keywords<'a> {
    pub r#type: &'a str,
    pub r#match: Option<&'a str>,
    pub r#fn: u8,
}

#[derive(TarnWick)]
pub enum Kinds<'a> {
    r#enum(&'a str),
    r#struct { r#in: &'a str, r#loop: u16 },
    r#Self2,
    r#yield,
}

#[derive(TarnWick)]
pub struct RawParams<'a, r#type, #[tarnwick(may_borrow)] r#T> {
    pub r#plain: r#type,
    pub r#lent: r#T,
    pub r#ref: &'a str,
}

#[derive(TarnWick)]
#[tarnwick(may_borrow(r#Item))]
pub struct Listed<r#Item> {
    pub items: Vec<r#Item>,
}

#[derive(Clone, Copy, Debug, PartialEq, TarnWick)]
pub struct PlainRaw<r#async> {
    pub r#await: r#async,
}

#[cfg(test)]
mod tests {
    use super::*;
    use crate::{same, view};

    #[test]
    fn raw_names_work_like_any_other() {
        let text = String::from("type match");
        let kw = Keywords {
            r#type: &text[..4],
            r#match: Some(&text[5..]),
            r#fn: 1,
        };
        let short: Keywords<'_> = view(&kw);
        assert!(same(short.r#type, kw.r#type));
        assert!(same(short.r#match.unwrap(), kw.r#match.unwrap()));
        assert_eq!(short.r#fn, 1);

        let kinds = [
            Kinds::r#enum(&text[..1]),
            Kinds::r#struct {
                r#in: &text[1..],
                r#loop: 3,
            },
            Kinds::r#Self2,
            Kinds::r#yield,
        ];
        let short: [Kinds<'_>; 4] = view(&kinds);
        match &short {
            [Kinds::r#enum(e), Kinds::r#struct { r#in, r#loop: 3 }, Kinds::r#Self2, Kinds::r#yield] =>
            {
                assert!(same(*e, &text[..1]) && same(*r#in, &text[1..]));
            }
            _ => panic!("variants changed"),
        }

        let params = RawParams {
            r#plain: 'c',
            r#lent: &text[2..],
            r#ref: &text[3..],
        };
        let short: RawParams<'_, char, &str> = view(&params);
        assert_eq!(short.r#plain, 'c');
        assert!(same(short.r#lent, params.r#lent) && same(short.r#ref, params.r#ref));

        let listed = Listed {
            items: vec![&text[4..], &text[6..]],
        };
        let short: Listed<&str> = view(&listed);
        assert!(same(short.items[1], listed.items[1]));

        let plain = PlainRaw { r#await: 2u8 };
        assert_eq!(view::<PlainRaw<u8>, _>(&plain), plain);
    }
}
