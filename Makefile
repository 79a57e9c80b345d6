# The two set-up commands: `make run` and `make test`. Both install what is missing first.
# `make run` builds only the game; `make test` builds everything.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)
WERROR     ?= $(if $(CI),ON,OFF)
RUN_ARGS   ?=
PREFIX     ?= $(HOME)/.local

.PHONY: deps build game installable run install package test test-plain test-asan asan-build test-fuzz fuzz fuzz-build soak bench clean contact-sheet

deps:
	bash scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DWAXMOOR_WERROR=$(WERROR)

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Only the game, without the tests, benchmarks and asset tools.
game: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target waxmoor

run: deps game
	./$(BUILD)/waxmoor $(RUN_ARGS)

# What installing needs: the game and its menu icons.
installable: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target waxmoor icons

install: deps installable
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package in $(BUILD)/packages.
package: deps installable
	cd $(BUILD) && cpack -B packages

test: deps
	@$(MAKE) --no-print-directory test-plain test-asan test-fuzz

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

asan-build:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DWAXMOOR_WERROR=$(WERROR) -DWAXMOOR_SANITIZE=ON -DWAXMOOR_BENCH=OFF -DWAXMOOR_TOOLS=OFF -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(ASAN_BUILD) -j $(JOBS)

test-asan: asan-build
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) --timeout 600

# The fuzz targets, built with Clang (only they and the platform module they link): the suite runs
# each once over its seeds and saved crashes; `make fuzz` fuzzes each for FUZZ_SECONDS.
fuzz-build:
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DWAXMOOR_WERROR=$(WERROR) -DWAXMOOR_FUZZ=ON -DWAXMOOR_TESTS=OFF -DWAXMOOR_BENCH=OFF -DWAXMOOR_TOOLS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz-targets

test-fuzz: fuzz-build
	cd $(FUZZ_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

fuzz: deps fuzz-build
	@for name in $$(cat $(FUZZ_BUILD)/fuzz/targets.txt); do \
	  log=$(FUZZ_BUILD)/fuzz/$$name.log; \
	  echo "== fuzz_$$name for $(FUZZ_SECONDS) s"; \
	  sh fuzz/run.sh $(FUZZ_BUILD) $$name $(FUZZ_SECONDS) > $$log 2>&1 || { tail -n 60 $$log; exit 1; }; \
	  grep -E "^stat::(number_of_executed_units|peak_rss_mb)" $$log; \
	done

# An hour of random play under AddressSanitizer and UBSan (the suite plays two minutes of it).
SOAK_MINUTES ?= 60
soak: deps asan-build
	cd $(ASAN_BUILD) && WAXMOOR_SOAK_MINUTES=$(SOAK_MINUTES) ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./test_e2e --gtest_filter='Soak.*'

# Every benchmark program, each writing its JSON beside the build, then one table of the figures.
BENCH_RESULTS ?= $(BUILD)/bench-results
bench: deps build
	@mkdir -p $(BENCH_RESULTS) && rm -f $(BENCH_RESULTS)/*.json
	@for b in $(BUILD)/bench_*; do echo "== $$b"; \
	  $$b --benchmark_min_time=0.2 --benchmark_out=$(BENCH_RESULTS)/$$(basename $$b).json --benchmark_out_format=json || exit 1; done
	@python3 scripts/bench-table $(BENCH_RESULTS)

contact-sheet: deps build
	cmake --build $(BUILD) --target contact-sheet

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
