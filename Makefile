# The two commands of the README: `make run` and `make test`. Both install what is missing.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps build test run package clean

all: build

deps:
	@./scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

run: build
	./$(BUILD)/shell-qt/zh958r

# The Debian package, written into $(BUILD)/packages: install it with apt-get install ./FILE.deb
package: build
	cpack -G DEB --config $(BUILD)/CPackConfig.cmake -B $(BUILD)/packages

clean:
	rm -rf $(BUILD)
