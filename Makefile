# The set-up commands of the README: `make run`, `make test`, `make test-sanitize`. Each installs
# what is missing, configures and builds first. Warnings are errors here (and in CI), not in a
# plain `cmake` build.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)
ARBOOK := $(BUILD)/apps/arbook/arbook
CMAKE_FLAGS ?=
# A new build folder is configured for Ninja, which starts a library's sources before the
# libraries below it have linked; one configured before keeps its generator.
generator = $(if $(wildcard $(1)/CMakeCache.txt),,-G Ninja)

.PHONY: deps configure build run test configure-sanitize test-sanitize bench format fuzz-net fuzz fuzz-slot

deps:
	./scripts/install-deps.sh

# The optimised build keeps line tables only as debug data: a backtrace names file and line,
# and the build takes about a third less time than with full debug data.
configure: deps
	cmake -S . -B $(BUILD) $(call generator,$(BUILD)) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
	  -DARBOOK_WERROR=ON $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(ARBOOK) run $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# AddressSanitizer and UndefinedBehaviorSanitizer over every test and scenario. Without
# optimisation or debug data beyond line tables, to keep the build short; no benchmarks. The
# system's GL driver and the desktop bus leak a few blocks from libraries they unload before the
# leak check runs, where no suppression can name them: the tests labelled system-gl, which drive
# them, are checked for everything but leaks. The tests labelled wall-clock act on real time (a
# real window clicked after a pause), which the sanitized build is too slow for; `make test` runs
# them.
SANITIZE_ENV = UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ASAN_OPTIONS=abort_on_error=1:detect_stack_use_after_return=1
configure-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) $(call generator,$(SANITIZE_BUILD)) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
	  -DCMAKE_C_FLAGS_DEBUG=-g1 -DARBOOK_WERROR=ON -DARBOOK_SANITIZE=ON -DARBOOK_BENCH=OFF $(CMAKE_FLAGS)

test-sanitize: configure-sanitize
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV):detect_leaks=1 ctest --output-on-failure -j $(JOBS) \
	  -LE 'system-gl|wall-clock'
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV):detect_leaks=0 ctest --output-on-failure -j $(JOBS) \
	  -L system-gl -LE wall-clock

bench: build
	for b in $$(find $(BUILD)/bench -type f -executable \( -name "bench_*" -o -name "*_bench" \)); do $$b --benchmark_min_time=0.2; done

format:
	find platform apps app audio ar explore battle lan quiz minigames snapshots analytics builder tests bench tools \
	  -name '*.h' -o -name '*.cpp' 2>/dev/null | xargs -r clang-format -i

# The fuzz target of the scene and template loader (libFuzzer, AddressSanitizer, UBSan), built
# with clang in a build folder of its own and seeded with the shipped scenes and templates. Needs
# clang and libclang-rt-14-dev. FUZZ_SECONDS=0 runs until stopped.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 600
fuzz:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DARBOOK_FUZZ=ON -DARBOOK_SANITIZE=ON -DARBOOK_TESTS=OFF -DARBOOK_BENCH=OFF \
	  -DARBOOK_WERROR=OFF -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_scene_loader
	mkdir -p $(FUZZ_BUILD)/corpus
	cp content/scenes/*.json content/Prefab/*.json content/*.json $(FUZZ_BUILD)/corpus/
	ALSOFT_DRIVERS=null $(FUZZ_BUILD)/fuzz/fuzz_scene_loader -max_total_time=$(FUZZ_SECONDS) \
	  -max_len=1048576 -timeout=30 -rss_limit_mb=4096 $(FUZZ_BUILD)/corpus

# The network frame decoder under libFuzzer (clang, by hand; not part of CI). FUZZ_SECONDS bounds
# the run; the corpus grows in $(BUILD)/fuzz/net-corpus.
fuzz-net:
	mkdir -p $(BUILD)/fuzz/net-corpus
	clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I. \
	  fuzz/net/FrameDecoderFuzz.cpp platform/net/Protocol.cpp platform/engine/RemoteCall.cpp \
	  -o $(BUILD)/fuzz/net-frame-fuzz
	$(BUILD)/fuzz/net-frame-fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=4096 $(BUILD)/fuzz/net-corpus

# The builder's save-slot reader under libFuzzer (clang, by hand; not part of CI), seeded with a
# few slot texts. FUZZ_SECONDS bounds the run; the corpus grows in $(BUILD)/fuzz/slot-corpus.
fuzz-slot:
	mkdir -p $(BUILD)/fuzz/slot-corpus
	printf '[{"prefab":"Robot01","isPrefab":true}]' > $(BUILD)/fuzz/slot-corpus/new-slot
	printf '[{"name":"Robot01(Clone)","body":1,"mane":0,"tail":2,"eyes":1,"mark":0,"bodyColor":{"r":1,"b":0.5,"a":1},"horn":1,"wings":0,"position":[1,0,-13],"rotation":[0,0,0,1],"scale":[1,1,1]}]' > $(BUILD)/fuzz/slot-corpus/customised
	clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I. \
	  fuzz/builder/SaveSlotFuzz.cpp builder/SaveSlotReader.cpp platform/engine/JsonDocument.cpp \
	  -o $(BUILD)/fuzz/slot-fuzz
	$(BUILD)/fuzz/slot-fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=4096 $(BUILD)/fuzz/slot-corpus
