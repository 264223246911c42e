# Every target sets itself up: a fresh machine needs nothing but make.
.PHONY: setup build play test bench asan tsan fuzz format format-check clean
LEVELS ?= 3

setup:
	@./scripts/bootstrap

build: setup
	@cmake --preset default >/dev/null
	@cmake --build --preset default

# The program alone: no tests, no benchmarks.
play: setup
	@cmake --preset default >/dev/null
	@cmake --build --preset default --target skirmish_cli
	./build/skirmish play --levels $(LEVELS)

test: build
	ctest --preset default

bench: build
	@for b in build/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	ctest --preset asan

tsan: setup
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan
	ctest --preset tsan

# The libFuzzer targets, built with clang in build-fuzz and run FUZZ_SECONDS each; not part of
# make test (CI runs it after the suites). The program is built there too: it writes the store
# target's seed files. bootstrap --fuzz adds clang and its fuzzer runtime when they are missing.
FUZZ_SECONDS ?= 20
fuzz:
	@./scripts/bootstrap --fuzz
	@cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DSKIRMISH_FUZZ=ON -DSKIRMISH_BENCH=OFF >/dev/null
	@cmake --build build-fuzz --target fuzz_scene fuzz_validate fuzz_script fuzz_device fuzz_store skirmish_cli
	./fuzz/run $(FUZZ_SECONDS)

# Rewrites the sources in the project's style (.clang-format).
FORMAT_DIRS := $(wildcard src tests bench fuzz)
format: setup
	@find $(FORMAT_DIRS) \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format -i

# Fails, naming each file and line, when a source differs from the project's style; CI runs it.
format-check: setup
	@find $(FORMAT_DIRS) \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run --Werror

clean:
	rm -rf build build-asan build-tsan build-fuzz
