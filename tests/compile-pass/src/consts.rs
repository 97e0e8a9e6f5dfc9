//! Const generics and array lengths written as expressions.

use tarnwick::TarnWick;

#[derive(TarnWick)]
pub struct Words<'a, const N: usize> {
    pub words: [&'a str; N],
}

#[derive(TarnWick)]
pub struct Ring<'a, T, const N: usize = 4> {
    pub items: [T; N],
    pub name: &'a str,
}

#[derive(TarnWick)]
pub struct Sized2<'a> {
    pub sum: [&'a str; 1 + 1],
    pub block: [u8; {
        let n = 2;
        n * 2
    }],
    pub cast: [&'a [u8]; b'\x01' as usize],
}

/// Array lengths that are long left-nested chains, which rustc reads at any length: 300 terms of
/// a sum, 300 casts, 298 method calls.
#[derive(TarnWick)]
pub struct LongChains<'a> {
    pub sum: [&'a str;
        0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0
        + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0
        + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0
        + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0
        + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0
        + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0
        + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0
        + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0
        + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0
        + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0
        + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0
        + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0
        + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0
        + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 2
    ],
    pub casts: [&'a [u8];
        2u8 as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8
        as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize
        as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8
        as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize
        as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8
        as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize
        as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8
        as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize
        as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8
        as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize
        as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8
        as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize
        as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8
        as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize
        as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8
        as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize
        as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8
        as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize
        as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8
        as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize
        as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8
        as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize
        as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8
        as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize
        as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8
        as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize
        as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8 as usize as u8
        as usize as u8 as usize
    ],
    pub calls: [u8;
        300usize.wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
        .wrapping_sub(1).wrapping_sub(1).wrapping_sub(1)
    ],
}

#[derive(TarnWick)]
#[tarnwick(may_borrow(T))]
pub struct Stack<T, const N: usize, const FULL: bool = false> {
    pub items: [T; N],
    pub top: usize,
}

#[derive(Clone, Copy, Debug, PartialEq, TarnWick)]
pub enum Cell<const C: char, const N: i8> {
    Blank,
    Mark([u8; 2]),
}

#[cfg(test)]
mod tests {
    use super::*;
    use crate::{same, view};

    #[test]
    fn arrays_of_any_length_are_converted_element_by_element() {
        let text = String::from("fore aft");
        let words = Words {
            words: [&text[..4], &text[5..]],
        };
        let short: Words<'_, 2> = view(&words);
        assert!(same(short.words[0], words.words[0]) && same(short.words[1], words.words[1]));
        let none: Words<'_, 0> = view(&Words { words: [] });
        assert!(none.words.is_empty());

        let ring = Ring {
            items: [1u8, 2, 3, 4],
            name: &text,
        };
        let short: Ring<'_, u8> = view(&ring);
        assert_eq!(short.items, [1, 2, 3, 4]);
        assert!(same(short.name, ring.name));

        let sized = Sized2 {
            sum: [&text[..1], &text[1..2]],
            block: [1, 2, 3, 4],
            cast: [text.as_bytes()],
        };
        let short: Sized2<'_> = view(&sized);
        assert!(same(short.sum[1], sized.sum[1]) && same(short.cast[0], sized.cast[0]));
        assert_eq!(short.block, [1, 2, 3, 4]);

        let stack = Stack::<&str, 3> {
            items: [&text[..1], &text[1..2], &text[2..3]],
            top: 2,
        };
        let short: Stack<&str, 3> = view(&stack);
        assert!(same(short.items[2], stack.items[2]));
        assert_eq!(short.top, 2);

        let chains = LongChains {
            sum: [&text[..1], &text[1..2]],
            casts: [text.as_bytes(), &text.as_bytes()[1..]],
            calls: [7, 8],
        };
        let short: LongChains<'_> = view(&chains);
        assert!(same(short.sum[1], chains.sum[1]) && same(short.casts[1], chains.casts[1]));
        assert_eq!(short.calls, [7, 8]);

        let cell: Cell<'x', -1> = Cell::Mark([1, 2]);
        assert_eq!(view::<Cell<'x', -1>, _>(&cell), cell);
        assert_eq!(view::<Cell<'o', 3>, _>(&Cell::Blank), Cell::Blank);
    }
}
