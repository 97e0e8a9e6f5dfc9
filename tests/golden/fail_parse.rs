// Input that does not parse gets only the parser's error.
#[derive(TarnWick)]
struct Cut {
    a: ,
}

#[derive(TarnWick)]
enum BadVariant {
    A(u8 u8),
}
