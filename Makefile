# The two commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)
BUILD := build
ASAN_BUILD := build-asan
CMAKE_FLAGS := -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Leak checks stay on under the sanitizers; only leaks of system libraries are suppressed, by name.
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0

.PHONY: setup configure build run test test-plain test-asan bench fuzz soak clean

setup:
	@bash scripts/setup

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_FLAGS) -DFW_SANITIZE=ON

configure: setup $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the game binary and its content: a first run does not wait for the tests and benchmarks.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target game
	cd $(BUILD)/game && ./Drensomalvit_Taiken

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: setup $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

test: test-plain test-asan

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

# An hour of random play on the real game (SOAK_SECONDS, SOAK_SEED), on the sanitizer build.
SOAK_SECONDS ?= 3600
SOAK_SEED ?= 1
soak: setup $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target headless
	$(SANITIZER_ENV) bash tests/tools/soak.sh $(CURDIR)/$(ASAN_BUILD)/tools/headless $(CURDIR)/$(ASAN_BUILD)/game $(SOAK_SEED) $(SOAK_SECONDS)

# Every fuzz target for FUZZ_SECONDS (default 60) each: make fuzz FUZZ_SECONDS=600
FUZZ_SECONDS ?= 60
fuzz:
	@bash scripts/setup fuzz
	bash fuzz/run.sh $(FUZZ_SECONDS)

# The player's saves in the game folder outlive a clean: they are set aside and put back.
KEPT := .saves-kept
clean:
	@rm -rf $(KEPT) && mkdir -p $(KEPT)
	@for d in Save spool; do if [ -e $(BUILD)/game/$$d ]; then mv $(BUILD)/game/$$d $(KEPT)/; fi; done
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz
	@if [ -n "$$(ls -A $(KEPT))" ]; then mkdir -p $(BUILD)/game && mv $(KEPT)/* $(BUILD)/game/; fi
	@rmdir $(KEPT)
