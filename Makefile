# Two entry points for a fresh Debian 12 machine: `make run` and `make test`.
BUILD      ?= build
SAN_BUILD  ?= build-sanitize
TSAN_BUILD ?= build-tsan
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all setup configure build run test check unit-test release-test sanitize-test thread-test bench fuzz fuzz-afl monkey save-proof clean deb install

all: build

setup:
	@scripts/setup-debian.sh

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	./$(BUILD)/quorvane

# Everything CI runs: every tier of the release build (unit, widget, window,
# package, slow), the layers below the GUI under AddressSanitizer and UBSan,
# and the two-thread decoders under ThreadSanitizer.
test: release-test sanitize-test thread-test

# The edit loop: the Qt-free and widget tests of the release build, without
# the window, package and slow tiers or a sanitizer build.
check: build
	ctest --test-dir $(BUILD) -L 'unit|widget' -LE 'slow' --output-on-failure -j$(JOBS)

# The Debian package: build/quorvane_<version>_<arch>.deb
deb: build
	@cd $(BUILD) && cpack -G DEB > /dev/null
	@ls $(BUILD)/quorvane_*.deb

# Installs under PREFIX (default /usr/local); DESTDIR stages it elsewhere.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Qt-free tests alone.
unit-test: build
	ctest --test-dir $(BUILD) -L unit -LE slow --output-on-failure -j$(JOBS)

# Every tier of the release build.
release-test: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

# Large BMP and JPEG pictures decode on two threads, and row sinks take rows
# from both: those tests and the picture tool again under ThreadSanitizer,
# which fails a test on any data race it sees.
thread-test: setup
	@cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_WITH_GUI=OFF -DQV_THREAD_SANITIZE=ON > /dev/null
	@cmake --build $(TSAN_BUILD) -j$(JOBS) --target picture_tests quorvane-picture
	TSAN_OPTIONS=halt_on_error=1 ctest --test-dir $(TSAN_BUILD) -R 'SplitDecode|RowSink|PpmRowWriter|picture\.cli' --output-on-failure -j$(JOBS)

# The layers below the GUI again, under AddressSanitizer and UBSan.
sanitize-test: setup
	@cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQV_WITH_GUI=OFF -DQV_SANITIZE=ON > /dev/null
	@cmake --build $(SAN_BUILD) -j$(JOBS)
	ctest --test-dir $(SAN_BUILD) --output-on-failure -j$(JOBS)

bench: setup
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQV_BENCH=ON -DQV_TESTS=OFF -DQV_WITH_GUI=OFF > /dev/null
	@cmake --build build-bench -j$(JOBS)
	@for b in build-bench/bench/quorvane-bench*; do echo "== $$b"; ./$$b || exit 1; done
	@bench/process/whole_process.sh build-bench

# Fuzz each target for FUZZ_SECONDS (default 60): make fuzz FUZZ_SECONDS=300
FUZZ_SECONDS ?= 60
fuzz:
	@scripts/setup-debian.sh fuzz
	@scripts/fuzz.sh $(FUZZ_SECONDS)

# Random use of the real window for MONKEY_SECONDS (default 600), seed
# MONKEY_SEED: make monkey MONKEY_SECONDS=1800
MONKEY_SECONDS ?= 600
MONKEY_SEED    ?= 20261212
monkey: build
	QV_MONKEY_SECONDS=$(MONKEY_SECONDS) QV_MONKEY_SEED=$(MONKEY_SEED) ./$(BUILD)/tests/window_monkey

# The picture decode target under AFL++ for FUZZ_SECONDS: make fuzz-afl FUZZ_SECONDS=900
fuzz-afl:
	@scripts/setup-debian.sh fuzz
	@scripts/fuzz-afl.sh $(FUZZ_SECONDS)

# The save proof tests at length: CRASH_TRIALS kills of a saving process
# (make test runs 50), then every injected fault and the full disk again.
CRASH_TRIALS ?= 1000
save-proof: build
	QV_CRASH_TRIALS=$(CRASH_TRIALS) ./$(BUILD)/tests/save_proof_tests

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(TSAN_BUILD) build-bench build-fuzz build-afl
