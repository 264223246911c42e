# Every target sets itself up: a fresh machine needs nothing but make.
.PHONY: setup build play test bench asan clean
LEVELS ?= 3

setup:
	@./scripts/bootstrap

build: setup
	@cmake --preset default >/dev/null
	@cmake --build --preset default

play: build
	./build/skirmish play --levels $(LEVELS)

test: build
	ctest --preset default

bench: build
	@for b in build/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	ctest --preset asan

clean:
	rm -rf build build-asan
