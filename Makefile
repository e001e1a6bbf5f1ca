# The two commands of the README: `make run` and `make test`. Both install what is missing:
# `make run` only what building and running the program need, `make test` also the test tools.
BUILD ?= build
JOBS ?= $(shell nproc)
# The project's own builds treat warnings as errors (a plain cmake build does not).
CMAKE_FLAGS = -DZH958R_WERROR=ON
# The sanitizer build's clang: the release's default (Debian's clang package, clang++-14 on
# Debian 12, clang++-19 on Debian 13).
SAN_CXX ?= clang++

.PHONY: all deps deps-run build build-run check test run package windows sanitize fuzz bench clean

all: build

deps:
	@./scripts/install-deps.sh test

deps-run:
	@./scripts/install-deps.sh run

# Everything, the tests included.
build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZH958R_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)

# The program alone: its tests need tools that `make run` does not install. A build directory
# that `make test` has configured keeps its tests.
build-run: deps-run
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DZH958R_TESTS=OFF)
	cmake --build $(BUILD) -j $(JOBS) --target zh958r

# The quick tests while working: the engine, the form tables and the driver, in seconds, with no
# X server and no wine (the tests labelled "check").
CHECK_TARGETS = engine_tests form_tests form_engine_tests window_tests zh958r_keys_script_test zh958r-keys
check: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZH958R_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS) --target $(CHECK_TARGETS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -L check

# The three builds first (a build that fails ends make at once), then their three test sets,
# each whatever the one before it gave; the end shows each set's result and every failed test.
# The sanitizer options affect only the programs built with the sanitizers.
test: build windows sanitize
	$(SANITIZER_ENV) ./scripts/test-sets.sh $(JOBS) Linux=$(BUILD) Windows=$(WINBUILD) \
	  sanitizer=$(SANBUILD)

run: build-run
	./$(BUILD)/shell-qt/zh958r

# Speed, measured rather than tested: the engine's benchmarks (number text beside std::to_chars,
# parsing, key presses), then the start-up of both programs beside bare windows of the same
# shape (scripts/startup-bench.sh; ROUNDS starts of each, interleaved).
ROUNDS ?= 10
bench: build windows
	./$(BUILD)/tests/bench/engine_bench
	BUILD=$(BUILD) WINBUILD=$(WINBUILD) ./scripts/startup-bench.sh $(ROUNDS)

# The Debian package, written into $(BUILD)/packages: install it with apt-get install ./FILE.deb
package: build
	cpack -G DEB --config $(BUILD)/CPackConfig.cmake -B $(BUILD)/packages

# The Windows program zh958r.exe, the driver and the engine tests as Windows programs,
# cross-compiled with mingw-w64 into $(WINBUILD); its tests run them under wine and compare the
# driver with the one in $(BUILD). Its configure step cross-builds GMP and MPFR from Debian's
# sources the first time, into a cache outside the clone (scripts/mingw-gmp-mpfr.sh). What
# Windows users download, the installer zh958r-VERSION-setup.exe and the portable zip, goes
# into $(WINBUILD)/packages.
WINBUILD ?= build-win
windows: deps
	JOBS=$(JOBS) cmake -S . -B $(WINBUILD) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake \
	  -DZH958R_NATIVE_BUILD=$(abspath $(BUILD))
	cmake --build $(WINBUILD) -j $(JOBS)

# The checking build in $(SANBUILD): clang with AddressSanitizer and UndefinedBehaviorSanitizer,
# the engine's debug checks on, and the fuzzers of tests/fuzz. Its tests (the engine, form,
# driver and Qt tests, each fuzzer over its corpus and for a short while) end at the first
# report.
SANBUILD ?= build-asan
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
sanitize: deps
	cmake -S . -B $(SANBUILD) $(CMAKE_FLAGS) -DCMAKE_CXX_COMPILER=$(SAN_CXX) -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DZH958R_SANITIZE=ON -DZH958R_FUZZ=ON
	cmake --build $(SANBUILD) -j $(JOBS)

# Each fuzzer for FUZZ_TIME seconds, all at once, from its checked-in corpus; new inputs and
# crashes go to $(SANBUILD)/fuzz, never into the corpus (tests/fuzz/README.md).
FUZZ_TIME ?= 60
FUZZERS = number_text paste events script
fuzz: sanitize
	@mkdir -p $(SANBUILD)/fuzz; pids=; \
	for f in $(FUZZERS); do \
	  $(SANITIZER_ENV) tests/fuzz/run-fuzzer.sh $(SANBUILD)/tests/fuzz/fuzz_$$f tests/fuzz/corpus/$$f \
	    $(SANBUILD)/fuzz/$$f $(FUZZ_TIME) > $(SANBUILD)/fuzz/$$f.log 2>&1 & pids="$$pids $$!"; \
	done; \
	status=0; for p in $$pids; do wait $$p || status=1; done; \
	for f in $(FUZZERS); do \
	  echo "$$f: $$(grep -h -e number_of_executed_units -e '^SUMMARY' $(SANBUILD)/fuzz/$$f.log)"; \
	done; \
	exit $$status

clean:
	rm -rf $(BUILD) $(WINBUILD) $(SANBUILD)
