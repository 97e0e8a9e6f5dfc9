// Types with a lifetime are rebuilt field by field.
#[derive(TarnWick)]
struct View<'a, T> {
    name: &'a str,
    item: T,
    #[tarnwick(clone)]
    tag: String,
}

#[derive(TarnWick)]
enum E<'a, U> {
    A { x: &'a str, n: u32 },
    B(U),
    C,
}

#[derive(TarnWick)]
struct OnlyLifetime<'a> {
    bytes: &'a [u8],
    text: std::borrow::Cow<'a, str>,
    maybe: Option<&'a str>,
    fixed: &'static str,
    count: usize,
}

#[derive(TarnWick)]
enum NoVariants<'a> {}

#[derive(TarnWick)]
struct EmptyBraces<'a> {}

#[derive(TarnWick)]
struct EmptyParens<'a>();

#[derive(TarnWick)]
struct UnitWithLifetime<'a>;

#[derive(TarnWick)]
struct StaticAndDuplicates<'a, U> {
    foo: Foo<'static, U>,
    first: U,
    second: U,
    r#type: &'a u8,
}

#[derive(TarnWick)]
struct Tuple<'a>(&'a str, u8, Inner<'a>);

#[derive(TarnWick)]
struct Macros<'a, U> {
    m: m!(&'a U),
    p: PhantomData<&'a U>,
}

#[derive(TarnWick)]
struct BoundNamesLifetime<'a, T: 'a + Clone> {
    t: &'a T,
}

#[derive(TarnWick)]
struct ManyFields<'a> {
    f0: &'a u8, f1: u8, f2: u8, f3: u8, f4: u8, f5: u8, f6: u8, f7: u8, f8: u8, f9: u8, f10: &'a u8,
}
