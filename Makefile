# The two commands: `make play` and `make test`. `make bench` runs the benchmarks,
# `make screenshots` draws the pictures in docs/screens, `make install` and
# `make package` install the game under PREFIX or build its .deb, `make fuzz`
# runs the fuzzers for longer than the tests do.
BUILD ?= build
# The same tests once more, built by clang against libc++ (Android's compiler
# and standard library) with AddressSanitizer and UndefinedBehaviorSanitizer.
# SANITIZE_CC/SANITIZE_CXX choose another compiler for that pass.
SANITIZE_BUILD ?= build-clang
SANITIZE_CC ?= clang
SANITIZE_CXX ?= clang++
# The headless tests built for arm64 and run under qemu-user (make check-arm64).
ARM64_BUILD ?= build-arm64
# The fuzzers are built and run (ctest -L fuzz) in that clang pass.
FUZZ_BUILD ?= $(SANITIZE_BUILD)
# How long `make fuzz` runs each fuzzer, in seconds.
FUZZ_SECONDS ?= 120
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local

.PHONY: play test sanitize check-arm64 deps-arm64 fuzz bench screenshots build deps clean install package kill-campaign

deps:
	@bash scripts/install-deps

$(BUILD)/build.ninja: | deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: deps $(BUILD)/build.ninja
	@cmake --build $(BUILD) -j $(JOBS)

# The game and the modules it loads, not the test programs.
play: deps $(BUILD)/build.ninja
	@cmake --build $(BUILD) -j $(JOBS) --target busker
	./$(BUILD)/busker $(ARGS)

# -noreset: Xvfb would otherwise reset whenever its last client leaves, and a
# window test that opens its next window in that moment finds no display.
test: build
	cd $(BUILD) && xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure -j $(JOBS) --timeout 300
	@$(MAKE) --no-print-directory sanitize

# Its SameOutput test plays the replays with the usual build's game too and
# compares what both print.
$(SANITIZE_BUILD)/build.ninja: | deps
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_C_COMPILER=$(SANITIZE_CC) -DCMAKE_CXX_COMPILER=$(SANITIZE_CXX) \
	  -DBUSKER_SANITIZE=ON -DBUSKER_REFERENCE=$(abspath $(BUILD))/busker $(CMAKE_FLAGS) >/dev/null

# Leaks are not looked for: the system's GL and D-Bus libraries keep memory
# to the end on purpose. Any memory fault or undefined behaviour fails its test.
sanitize: deps $(BUILD)/build.ninja $(SANITIZE_BUILD)/build.ninja
	@cmake --build $(BUILD) -j $(JOBS) --target busker
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure -j $(JOBS) --timeout 600

deps-arm64:
	@bash scripts/install-deps --arm64

$(ARM64_BUILD)/build.ninja: | deps-arm64
	@cmake -S . -B $(ARM64_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
	  -DBUSKER_REFERENCE=$(abspath $(BUILD))/busker $(CMAKE_FLAGS) >/dev/null

# Too slow for `make test` (README, Design decisions): every test that needs
# no window, each program run under qemu-aarch64, and the replays compared
# with the usual build's.
check-arm64: deps deps-arm64 $(BUILD)/build.ninja $(ARM64_BUILD)/build.ninja
	@cmake --build $(BUILD) -j $(JOBS) --target busker
	@cmake --build $(ARM64_BUILD) -j $(JOBS)
	cd $(ARM64_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 1200 -LE window

# Each fuzzer for FUZZ_SECONDS, one after the other, from its seeds and what
# the earlier runs found (kept in $(FUZZ_BUILD)/fuzz-long/NAME/corpus).
fuzz: deps $(BUILD)/build.ninja $(FUZZ_BUILD)/build.ninja
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@mkdir -p $(FUZZ_BUILD)/fuzz-long
	@for f in $(FUZZ_BUILD)/fuzz_*; do n=$${f##*/fuzz_}; log=$(FUZZ_BUILD)/fuzz-long/$$n.log; echo "== $$n"; \
	  scripts/fuzz $$f tests/fuzz/corpus/$$n $(FUZZ_BUILD)/fuzz-long/$$n -max_total_time=$(FUZZ_SECONDS) \
	    >$$log 2>&1 || { tail -40 $$log; exit 1; }; grep '^stat::' $$log; done

bench: deps $(BUILD)/build.ninja
	@cmake --build $(BUILD) -j $(JOBS) --target benches
	@mkdir -p $(BUILD)/bench-results
	@for b in $(BUILD)/bench_*; do echo "== $$b"; xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" $$b --benchmark_min_time=0.2 \
	  --benchmark_out=$(BUILD)/bench-results/$$(basename $$b).json --benchmark_out_format=json || exit 1; done
	@$(BUILD)/benchtable $(BUILD)/bench-results

# The long kill campaigns: 300 SIGKILLs over a played game, 300 more while the
# timed systems are at work (make test runs 25 and 20 of them).
kill-campaign: deps $(BUILD)/build.ninja
	@cmake --build $(BUILD) -j $(JOBS) --target busker
	scripts/kill-campaign 300 $(BUILD)/busker
	xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" scripts/kill-campaign-events 300 $(BUILD)/busker \
	  tests/scenarios/settings.json

screenshots: build
	xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" scripts/screenshots $(BUILD)/busker docs/screens

# Only what is installed is built: the game, its modules and the icon.
install: deps $(BUILD)/build.ninja
	@cmake --build $(BUILD) -j $(JOBS) --target busker busker_icons
	cmake --install $(BUILD) --prefix $(PREFIX)

# The .deb lands in $(BUILD)/.
package: deps $(BUILD)/build.ninja
	@cmake --build $(BUILD) -j $(JOBS) --target busker busker_icons
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(ARM64_BUILD)
