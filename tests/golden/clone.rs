// One `clone` marker anywhere makes the whole impl cloning.
#[derive(TarnWick)]
struct Named {
    id: u32,
    #[tarnwick(clone)]
    name: String,
}

#[derive(TarnWick)]
enum OneVariant<T> {
    A(T),
    B {
        #[tarnwick(clone)]
        s: String,
    },
    C,
}

#[derive(TarnWick)]
struct NotAMarker {
    #[tarnwick(clone, may_borrow)]
    a: u8,
    #[tarnwick = "clone"]
    b: u8,
    #[tarnwick(r#clone)]
    c: u8,
}

#[derive(TarnWick)]
struct OtherPath {
    #[serde(clone)]
    a: Vec<u8>,
}
