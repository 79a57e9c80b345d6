# The two set-up commands: `make run` and `make test`. Both install what is missing first.
# `make run` builds only the game; `make test` builds everything.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
WERROR     ?= $(if $(CI),ON,OFF)
RUN_ARGS   ?=
PREFIX     ?= $(HOME)/.local

.PHONY: deps build game installable run test test-plain test-asan bench clean contact-sheet install package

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
	@$(MAKE) --no-print-directory test-plain test-asan

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

test-asan:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DWAXMOOR_WERROR=$(WERROR) -DWAXMOOR_SANITIZE=ON -DWAXMOOR_BENCH=OFF -DWAXMOOR_TOOLS=OFF -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) --timeout 600

bench: deps build
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2 || exit 1; done

contact-sheet: deps build
	cmake --build $(BUILD) --target contact-sheet

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
