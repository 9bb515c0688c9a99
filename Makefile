# The two set-up commands: `make run` and `make test`.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 20

.PHONY: run test deps test-deps build-release build-debug fuzz clean

deps:
	@scripts/install-deps

# The build's packages and those only the tests need (the console page's headless browser).
test-deps:
	@scripts/install-deps --test

# The game program only: tests and benchmarks are built by `make test`.
build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target hotel

build-debug: test-deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

# Options for the game: make run ARGS="--data-dir D --seconds 120".
run: build-release
	scripts/run-game build/release/app/hotel $(ARGS)

test: build-debug
	ctest --preset debug -j $(JOBS)
	$(MAKE) --no-print-directory fuzz

# Builds the libFuzzer targets with clang and runs each for a bounded time on its seed corpus.
fuzz: deps
	@if [ -f tests/fuzz/CMakeLists.txt ]; then \
	  cmake --preset fuzz && cmake --build --preset fuzz -j $(JOBS) --target fuzzers && \
	  scripts/run-fuzzers build/fuzz $(FUZZ_SECONDS); \
	fi

clean:
	rm -rf build
