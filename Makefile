# The two set-up commands of the README: `make run` and `make test`. Both install what is
# missing, configure and build first.
BUILD ?= build
JOBS ?= $(shell nproc)
ARBOOK := $(BUILD)/apps/arbook/arbook

.PHONY: deps configure build run test bench format

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(ARBOOK) run $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	for b in $$(find $(BUILD)/bench -type f -executable -name "bench_*"); do $$b --benchmark_min_time=0.2; done

format:
	find platform apps app audio ar explore battle lan quiz minigames snapshots analytics builder tests bench tools \
	  -name '*.h' -o -name '*.cpp' 2>/dev/null | xargs -r clang-format -i
