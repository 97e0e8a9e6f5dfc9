// compile-fail: blessing compiler only
// Field defaults reach the derive (the compiler checks their feature gate afterwards), and the
// derive does not read them: its parse error points at the `=`.
use tarnwick::TarnWick;

#[derive(TarnWick)]
pub struct Defaults {
    pub a: u8 = 1,
}
