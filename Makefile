# The two commands of the README: `make run` and `make test`. Both install what is missing.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps build test run package windows clean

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
	JOBS=$(JOBS) cmake -S . -B $(WINBUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake \
	  -DZH958R_NATIVE_BUILD=$(abspath $(BUILD))
	cmake --build $(WINBUILD) -j $(JOBS)

clean:
	rm -rf $(BUILD) $(WINBUILD)
