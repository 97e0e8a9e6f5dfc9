//! Types without a lifetime and without borrowing parameters: the view is a copy, or a clone
//! when a field asks for one.

use tarnwick::TarnWick;

#[derive(Clone, Copy, Debug, PartialEq, TarnWick)]
pub struct Rgb {
    pub r: u8,
    pub g: u8,
    pub b: u8,
}

#[derive(Clone, Debug, PartialEq, TarnWick)]
pub struct Labelled {
    pub id: u32,
    #[tarnwick(clone)]
    pub text: String,
}

#[derive(Clone, Copy, Debug, PartialEq, TarnWick)]
pub struct Pair<A, B: Ord> {
    pub first: A,
    pub second: B,
}

#[derive(Clone, Copy, Debug, PartialEq, TarnWick)]
pub struct Stop;

#[derive(Clone, Copy, Debug, PartialEq, TarnWick)]
pub struct Meters(pub f64);

#[derive(Clone, Copy, Debug, PartialEq, TarnWick)]
#[repr(u8)]
pub enum Direction {
    North = 1,
    East,
    South = 8,
    West,
}

#[derive(Clone, Copy, TarnWick)]
pub enum Void {}

#[derive(Clone, Copy, Debug, PartialEq, TarnWick)]
pub struct Buf<const N: usize> {
    pub b: [u8; N],
}

/// A `tarnwick` attribute other than `may_borrow` on a parameter leaves it a plain one, with a
/// warning (`deprecated`) that is not what this crate checks. No built-in `PartialEq` here: older
/// compilers (1.63) copy the parameter's attributes into that derive's impl, where the helper
/// attribute is unknown.
#[allow(deprecated)]
mod slot {
    use tarnwick::TarnWick;

    #[derive(Clone, Copy, Debug, TarnWick)]
    pub struct Slot<#[tarnwick(clone)] T> {
        pub value: T,
    }
}
pub use slot::Slot;

/// One marked field in one variant makes the whole value cloned.
#[derive(Clone, Debug, PartialEq, TarnWick)]
pub enum Setting<T> {
    Flag(bool),
    Number(T),
    Text(#[tarnwick(clone)] String),
}

#[derive(Clone, Copy, Debug, PartialEq, TarnWick)]
pub struct Range<T: PartialOrd + Copy = i32> {
    pub lo: T,
    pub hi: T,
}

#[derive(Clone, Copy, Debug, PartialEq, TarnWick)]
pub struct Grid<T, const W: usize, const H: usize> {
    pub cells: [[T; W]; H],
}

/// Packed: a copy reads no field by reference, so the layout does not matter.
#[derive(Clone, Copy, TarnWick)]
#[repr(C, packed)]
pub struct Wire {
    pub tag: u8,
    pub len: u32,
}

#[derive(Clone, Copy, Debug, PartialEq, Eq, Hash, TarnWick)]
#[repr(transparent)]
pub struct Id(pub u64);

#[cfg(test)]
mod tests {
    use super::*;
    use crate::{converts_from_itself, view};

    #[test]
    fn copies_equal_their_source() {
        let rgb = Rgb { r: 1, g: 2, b: 3 };
        assert_eq!(view::<Rgb, _>(&rgb), rgb);
        let pair = Pair {
            first: 'a',
            second: 7u16,
        };
        assert_eq!(view::<Pair<char, u16>, _>(&pair), pair);
        assert_eq!(view::<Stop, _>(&Stop), Stop);
        assert_eq!(view::<Meters, _>(&Meters(2.5)), Meters(2.5));
        let all = [
            Direction::North,
            Direction::East,
            Direction::South,
            Direction::West,
        ];
        assert_eq!(view::<[Direction; 4], _>(&all), all);
        assert_eq!(Direction::West as u8, 9);
        let buf = Buf { b: [4u8, 5, 6] };
        assert_eq!(view::<Buf<3>, _>(&buf), buf);
        assert_eq!(view::<Slot<i64>, _>(&Slot { value: -3 }).value, -3);
        let range = Range { lo: 1, hi: 9 };
        assert_eq!(view::<Range, _>(&range), range);
        let grid = Grid {
            cells: [[1u8, 2], [3, 4], [5, 6]],
        };
        assert_eq!(view::<Grid<u8, 2, 3>, _>(&grid), grid);
        let wire = Wire { tag: 7, len: 300 };
        let copy: Wire = view(&wire);
        let (tag, len) = (copy.tag, copy.len);
        assert_eq!((tag, len), (7, 300));
        assert_eq!(view::<Id, _>(&Id(42)), Id(42));
        converts_from_itself::<Void>();
    }

    #[test]
    fn a_marked_field_makes_a_clone() {
        let labelled = Labelled {
            id: 5,
            text: String::from("harbour"),
        };
        let clone: Labelled = view(&labelled);
        assert_eq!(clone, labelled);
        assert_ne!(clone.text.as_ptr(), labelled.text.as_ptr());

        let settings = [
            Setting::Flag(true),
            Setting::Number(3u8),
            Setting::Text(String::from("quay")),
        ];
        let clones: [Setting<u8>; 3] = view(&settings);
        assert_eq!(clones, settings);
    }
}
