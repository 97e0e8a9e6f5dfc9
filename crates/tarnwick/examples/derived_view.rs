//! The derive at work: a borrowing type whose view is written by
//! `#[derive(TarnWick)]`, and a type parameter that may itself borrow.
//! Needs `--features derive`.

use std::borrow::Cow;
use tarnwick::TarnWick;

#[derive(Debug, TarnWick)]
struct Message<'a> {
    sender: &'a str,
    body: Cow<'a, str>,
    sequence: u64,
    #[tarnwick(clone)]
    channel: String,
}

#[derive(Debug, TarnWick)]
#[tarnwick(may_borrow(T))]
struct Batch<'a, T> {
    name: &'a str,
    items: Vec<T>,
}

fn main() {
    let message = Message {
        sender: "quartermaster",
        body: Cow::Owned(String::from("all hands on deck")),
        sequence: 42,
        channel: String::from("bridge"),
    };
    let view: Message<'_> = TarnWick::tarn_wick(&message);
    println!("{:?}", view);
    println!(
        "body borrowed from the owned source: {}",
        matches!(view.body, Cow::Borrowed(_))
    );

    let batch = Batch {
        name: "watch",
        items: vec![view],
    };
    let short: Batch<'_, Message<'_>> = TarnWick::tarn_wick(&batch);
    println!("{:?}", short);
}
