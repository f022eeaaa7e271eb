# Thin wrapper around CMake. `make play` and `make test` set everything up first.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all setup configure build play test sanitize bench fuzz clean

all: build

setup:
	@./scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@./$(BUILD)/cellbound

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Every test again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: setup
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCELLBOUND_SANITIZE=address,undefined \
		-DCELLBOUND_BENCH=OFF >/dev/null
	@cmake --build build-asan -j $(JOBS)
	@cd build-asan && UBSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j $(JOBS)

bench: build
	@./$(BUILD)/cellbound_bench

# Fuzzes typed input for a minute (clang with libFuzzer).
fuzz: setup
	@cmake -S . -B build-fuzz -DCELLBOUND_FUZZ=ON -DCELLBOUND_TESTS=OFF -DCELLBOUND_BENCH=OFF \
		-DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target cellbound_fuzz
	@mkdir -p build-fuzz/corpus
	@./build-fuzz/cellbound_fuzz -max_total_time=60 -max_len=2000 build-fuzz/corpus

clean:
	@rm -rf $(BUILD)
