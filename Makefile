# Two commands for a fresh Debian machine: `make play` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: play test build deps configure web-check web web-test web-screens web-bench serve assets bench clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Exit 1 is "no display": the game has already said so in one line.
play: build
	@$(BUILD)/kickline $(ARGS) || [ $$? -eq 1 ]

test: build
	@/usr/bin/python3 -m unittest discover --start-directory tools --top-level-directory . --pattern 'test_*.py'
	@tools/models/validate.sh
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@python3 -m tools.mutate.mutation_check --binary $(BUILD)/kickline --sample 40 --seed 1 --jobs $(JOBS)
	@$(MAKE) --no-print-directory web-test

# The browser build, tested in Debian's Chromium (headless, software WebGL).
web-test: web
	@node --test --test-reporter=spec tests/web/browser_test.mjs

# The browser build's figures in headless Chromium (medians of five runs).
web-bench: web
	@node tests/web/measure.mjs

# Phone-sized pictures of the browser build for docs/art/screens/.
web-screens: web
	@node tests/web/screenshots.mjs

web-check: deps
	@scripts/check-web-portability

# The browser build in build/web/ (Debian's Emscripten), and a local server for it:
# `make serve` on 127.0.0.1:8080; `make serve ARGS=--lan` on this machine's network address.
web: deps
	@JOBS=$(JOBS) scripts/build-web

serve: web
	@scripts/serve-web $(ARGS)

# The launch benchmark opens real windows: without a display it gets a virtual one.
bench: build
	@for b in $(BUILD)/bench_*; do \
	  if [ -z "$$DISPLAY" ] && [ $${b##*/} = bench_launch_first_frame ]; then run="xvfb-run -a -s '-screen 0 1920x1080x24'"; else run=; fi; \
	  eval $$run $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done
	@python3 -m tools.balance.balance --binary $(BUILD)/kickline --bot-seeds 192 --jobs 4

assets:
	@scripts/install-deps
	@for g in tools/*/build.sh; do echo "== $$g"; bash $$g || exit 1; done

clean:
	@rm -rf $(BUILD)

# The sanitizer tree (clang, ASan + UBSan, no benchmarks) is shared by asan and fuzz.
.PHONY: asan fuzz mutation-check soak
asan: deps
	@JOBS=$(JOBS) scripts/asan

# FUZZ_SECONDS each target runs (default 60), on FUZZ_JOBS workers (default all cores).
fuzz: deps
	@JOBS=$(JOBS) scripts/fuzz

# Every shipped data file mutated in every way, run headless; make test runs a fixed sample of 40.
mutation-check: build
	@python3 -m tools.mutate.mutation_check --binary $(BUILD)/kickline --jobs $(JOBS)

# Long runs kept out of make test: the store's file under 1,000 SIGKILLs of a scripted store session.
soak: build
	@python3 -m tools.soak.save_kill_soak --binary $(BUILD)/kickline --jobs $(JOBS)
