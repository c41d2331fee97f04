# The two commands of the README:
#   make run    builds everything and plays the game
#   make test   builds everything and runs every test
JOBS ?= $(shell nproc)
PRESET ?= release

.PHONY: run test build deps asan clean

deps:
	@tools/deps.sh

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	@build/$(PRESET)/apps/croc/croc run --scenes scenes

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

clean:
	rm -rf build
