//! Records which compiler Cargo uses: a proc macro can only be loaded by the compiler that built
//! it, so the fixtures must be compiled by the same one.

fn main() {
    println!("cargo:rerun-if-env-changed=RUSTC");
    let rustc = std::env::var("RUSTC").unwrap_or_else(|_| "rustc".to_string());
    println!("cargo:rustc-env=TARNWICK_E2E_RUSTC={}", rustc);
}
