# The two commands of the quick start are `make demo` and `make test`.
BUILD ?= build
BUILD_TYPE ?= Debug
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CARGO ?= cargo
CARGO_FLAGS ?= --offline
CMAKE_FLAGS ?=

.PHONY: all engine cargo demo test test-unit test-cargo test-build-script test-asan bench fuzz corpus equiv format clean

all: engine cargo

engine:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j$(JOBS)

cargo:
	$(CARGO) build $(CARGO_FLAGS) --workspace

# Builds everything and shows what the derive writes for the example file. The build is quiet:
# its progress goes to standard output, which is dropped, while the compilers' errors and
# warnings go to standard error and show.
demo:
	@echo "== building the engine, its tools and tests, and the crates (a minute or two the first time)"
	@$(MAKE) -s --no-print-directory engine cargo CARGO_FLAGS="$(CARGO_FLAGS) -q" >/dev/null
	@echo "== what #[derive(TarnWick)] writes for examples/demo.rs =="
	@$(BUILD)/tarnwick-expand examples/demo.rs
	@echo "== running examples/demo.rs"
	@$(CARGO) run $(CARGO_FLAGS) -q -p tarnwick-demo --bin demo

test: test-unit test-cargo test-build-script

test-unit: engine
	cd $(BUILD) && ctest --output-on-failure

# The runtime crate also alone with each smaller feature set: the workspace only builds the
# default one.
test-cargo:
	$(CARGO) test $(CARGO_FLAGS) --workspace
	$(CARGO) test $(CARGO_FLAGS) -p tarnwick --no-default-features
	$(CARGO) test $(CARGO_FLAGS) -p tarnwick --no-default-features --features alloc

# How the derive's build script picks its C++ compiler.
test-build-script:
	CARGO=$(CARGO) bash tests/build-script.sh

# The unit and golden tests under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan:
	$(MAKE) test-unit BUILD=build-asan CMAKE_FLAGS="-DTW_SANITIZE=ON"

bench:
	bash bench/run.sh

fuzz:
	bash fuzz/run.sh

corpus:
	bash tests/corpus/run.sh

# The engine's answers against those of the engine at commit REF, token by token; EQUIV_FLAGS
# passes options on (`--generated N`, `--seed S`, `--jobs J`).
equiv:
	@test -n "$(REF)" || { echo "usage: make equiv REF=<commit> [EQUIV_FLAGS=...]" >&2; exit 2; }
	bash tools/engine-dump/compare.sh $(REF) $(EQUIV_FLAGS)

format:
	clang-format -i src/*.cpp src/*.h src/syntax/*.cpp src/syntax/*.h tests/unit/*.cpp tools/tarnwick-expand/*.cpp tools/tarnwick-expand/*.h tools/corpus-roundtrip/*.cpp tools/corpus-roundtrip/*.h tools/engine-dump/*.cpp tools/engine-dump/*.h bench/engine/*.cpp bench/engine/*.h

clean:
	rm -rf $(BUILD) build-asan target
