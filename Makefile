# The two commands of the README:
#   make run    builds everything and plays the game
#   make test   builds everything and runs every test
JOBS ?= $(shell nproc)
PRESET ?= release

.PHONY: run test build deps asan clean

# Everything, the window and its tests' virtual display included.
deps:
	@tools/deps.sh --window

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

# With a display (and the window's packages) the game opens in a window; without
# one, or when `croc play` cannot have a window (exit code 3), the headless demo plays.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  build/$(PRESET)/apps/croc/croc play --scenes scenes; rc=$$?; \
	  [ $$rc -eq 3 ] || exit $$rc; \
	  echo "no window: playing the headless demo instead"; \
	fi; \
	build/$(PRESET)/apps/croc/croc run --scenes scenes

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

clean:
	rm -rf build
