# The two commands of the README:
#   make run    builds everything and plays the game (installs the window's packages too)
#   make test   builds what the installed packages allow and runs every test; installs only
#               what the headless build and its tests need (no window, no display)
# and for developers:
#   make lint   the checks of .ci/run besides the tests: format, layers, clang-tidy
#   make format formats every C++ file with the committed .clang-format
#   make asan   the tests under AddressSanitizer and UndefinedBehaviorSanitizer
#   make fuzz   the fuzz targets (clang's libFuzzer) for FUZZ_SECONDS (60) each, seeded from the
#               shipped scenes, fixtures and scripts; fails on any finding
JOBS ?= $(shell nproc)
PRESET ?= release
FUZZ_SECONDS ?= 60
# What tools/deps.sh installs: `make run` adds the window's packages.
DEPS_OPTIONS :=
run: DEPS_OPTIONS += --window

.PHONY: run test build deps asan fuzz lint format clean
.DEFAULT_GOAL := test

deps:
	@tools/deps.sh $(DEPS_OPTIONS)

# cmake's own report goes to build/configure-PRESET.log; its lines about this project (what is
# built, what was left out and why) are shown.
define configure
	@mkdir -p build
	@cmake --preset $(1) >build/configure-$(1).log || { cat build/configure-$(1).log; exit 1; }
	@sed -n 's/^-- croc/croc/p' build/configure-$(1).log
endef

build: deps
	$(call configure,$(PRESET))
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
	$(call configure,asan)
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

fuzz:
	@tools/deps.sh --fuzz
	$(call configure,fuzz)
	@cmake --build --preset fuzz -j $(JOBS)
	@tests/fuzz/run.sh $(FUZZ_SECONDS)

# clang-tidy reads the compile database of the build, so it builds first.
lint: build
	@tools/deps.sh --lint
	@tools/check_format.sh
	@tools/check_layers.py
	@JOBS=$(JOBS) tools/check_tidy.sh -p build/$(PRESET)

format:
	@tools/deps.sh --lint
	@tools/check_format.sh --fix

clean:
	rm -rf build
