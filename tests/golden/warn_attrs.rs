// Attributes of the derive that it reads past: each gets a warning at the mistake, all of them in
// one item after the impl, which stays as it would be without them.

// Every place, with what the derive reads there and a mistake beside it.
#[derive(TarnWick)]
#[tarnwick(may_borrow(T))]
#[tarnwick(clone)]
#[tarnwick(may_borrow)]
#[tarnwick(may_borrow(Nonexistent, N))]
struct Places<#[tarnwick(may_borrow)] #[tarnwick(clone)] T, #[tarnwick(may_borrow(U))] U, #[tarnwick(may_borrow)] 'a, #[tarnwick(clone)] const N: usize> {
    #[tarnwick(clone)]
    #[tarnwick(may_borrow)]
    a: &'a T,
    #[tarnwick(may_borrow(U))]
    b: U,
}

// Slips of the word, and words the derive does not know.
#[derive(TarnWick)]
struct Words<'a> {
    #[tarnwick(clon)]
    a: &'a str,
    #[tarnwick(Clone)]
    b: &'a str,
    #[tarnwick(r#clone)]
    c: &'a str,
    #[tarnwick(skip)]
    d: u8,
    #[tarnwick(bogus)]
    e: u8,
    #[tarnwick(type)]
    f: u8,
}

// Arguments that are not one word: none of them is read.
#[derive(TarnWick)]
enum Forms<#[tarnwick(mayborrow)] T> {
    #[tarnwick(clone)]
    A(#[tarnwick(clone = true)] String, #[tarnwick(clone, may_borrow)] T),
    #[tarnwick]
    B {
        #[tarnwick = "clone"]
        x: u8,
        #[tarnwick()]
        y: u8,
        #[tarnwick(clone(deep))]
        z: u8,
        #[tarnwick("clone")]
        w: u8,
    },
}

// What the derive reads, and other attributes however they look: no warning.
#[derive(TarnWick)]
#[tarnwick(may_borrow(B,))]
#[tarnwick(may_borrow[C])]
#[tarnwick(may_borrow())]
#[serde(clone)]
#[other::tarnwick(bogus)]
struct Clean<'a, #[tarnwick(may_borrow)] A, B, C> {
    a: &'a A,
    b: B,
    #[tarnwick(clone)]
    #[serde(skip)]
    c: C,
}
