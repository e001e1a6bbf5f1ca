# The two commands of the README: `make run` and `make test`. Both install what is missing:
# `make run` only what building and running the program need, `make test` also the test tools.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps deps-run build build-run test run package windows clean

all: build

deps:
	@./scripts/install-deps.sh test

deps-run:
	@./scripts/install-deps.sh run

# Everything, the tests included.
build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZH958R_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)

# The program alone: its tests need tools that `make run` does not install. A build directory
# that `make test` has configured keeps its tests.
build-run: deps-run
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DZH958R_TESTS=OFF)
	cmake --build $(BUILD) -j $(JOBS) --target zh958r

test: build windows
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(WINBUILD) --output-on-failure -j $(JOBS)

run: build-run
	./$(BUILD)/shell-qt/zh958r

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
