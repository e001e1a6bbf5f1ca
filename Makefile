# The two commands of the README: `make run` and `make test`. Both install what is missing.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps build test run package windows bench clean

all: build

deps:
	@./scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

test: build windows
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(WINBUILD) --output-on-failure -j $(JOBS)

run: build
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
# driver with the one in $(BUILD).
WINBUILD ?= build-win
windows: deps
	cmake -S . -B $(WINBUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake \
	  -DZH958R_NATIVE_BUILD=$(abspath $(BUILD))
	cmake --build $(WINBUILD) -j $(JOBS)

clean:
	rm -rf $(BUILD) $(WINBUILD)
