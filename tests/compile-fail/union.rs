// A union has no fields to rebuild one by one: refused over the whole item.
use tarnwick::TarnWick;

#[derive(TarnWick)]
union Bits {
    int: u32,
    float: f32,
}

#[derive(TarnWick)]
pub union Lent<'a> {
    bytes: &'a [u8; 4],
    word: u32,
}
