# Every target sets itself up: a fresh machine needs nothing but make.
.PHONY: setup build play test bench asan tsan format clean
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

# Rewrites the sources in the project's style (.clang-format).
FORMAT_DIRS := $(wildcard src tests bench fuzz)
format: setup
	@find $(FORMAT_DIRS) \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format -i

clean:
	rm -rf build build-asan build-tsan
