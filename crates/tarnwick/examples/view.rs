//! Builds a short-lived view of a parsed configuration line and shows that
//! its fields point into the original text instead of copying it.

use tarnwick::TarnWick;

#[derive(Debug)]
struct Setting<'a> {
    key: &'a str,
    values: [&'a str; 2],
    comment: Option<&'a str>,
    line: u32,
}

impl<'tw, 'a> TarnWick<'tw, Setting<'a>> for Setting<'tw> {
    fn tarn_wick(this: &'tw Setting<'a>) -> Self {
        Setting {
            key: TarnWick::tarn_wick(&this.key),
            values: TarnWick::tarn_wick(&this.values),
            comment: TarnWick::tarn_wick(&this.comment),
            line: this.line,
        }
    }
}

fn parse(text: &str, line: u32) -> Option<Setting<'_>> {
    let (body, comment) = match text.split_once('#') {
        Some((body, comment)) => (body, Some(comment.trim())),
        None => (text, None),
    };
    let (key, rest) = body.split_once('=')?;
    let (first, second) = rest.split_once(',').unwrap_or((rest, ""));
    Some(Setting {
        key: key.trim(),
        values: [first.trim(), second.trim()],
        comment,
        line,
    })
}

fn main() {
    let text = String::from("palette = teal, amber  # chosen by the crew");
    let parsed = parse(&text, 1).expect("the sample line parses");
    let view: Setting<'_> = TarnWick::tarn_wick(&parsed);

    println!("{:?}", view);
    for (name, field) in [("key", view.key), ("first value", view.values[0])] {
        let offset = field.as_ptr() as usize - text.as_ptr() as usize;
        println!(
            "{} {:?} is bytes {}..{} of the line",
            name,
            field,
            offset,
            offset + field.len()
        );
    }
}
