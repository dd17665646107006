# The two commands: `make play` and `make test`. `make bench` runs the benchmarks,
# `make screenshots` draws the pictures in docs/screens, `make install` and
# `make package` install the game under PREFIX or build its .deb.
BUILD ?= build
# The same tests once more with AddressSanitizer and UndefinedBehaviorSanitizer.
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local

.PHONY: play test sanitize bench screenshots build deps clean install package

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

$(SANITIZE_BUILD)/build.ninja: | deps
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DBUSKER_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null

# Leaks are not looked for: the system's GL and D-Bus libraries keep memory
# to the end on purpose. Any memory fault or undefined behaviour fails its test.
sanitize: deps $(SANITIZE_BUILD)/build.ninja
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure -j $(JOBS) --timeout 600

bench: deps $(BUILD)/build.ninja
	@cmake --build $(BUILD) -j $(JOBS) --target benches
	@mkdir -p $(BUILD)/bench-results
	@for b in $(BUILD)/bench_*; do echo "== $$b"; xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" $$b --benchmark_min_time=0.2 \
	  --benchmark_out=$(BUILD)/bench-results/$$(basename $$b).json --benchmark_out_format=json || exit 1; done
	@$(BUILD)/benchtable $(BUILD)/bench-results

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
	rm -rf $(BUILD) $(SANITIZE_BUILD)
