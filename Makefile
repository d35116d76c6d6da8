# The two commands of the README, and a few more for developers.
#   make demo   installs what is missing, builds, renders the default scene into out/demo/
#   make test   installs what is missing, builds, runs every test
BUILD ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all setup configure build demo test bench fuzz clean

all: build

setup:
	@scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

demo: build
	$(BUILD)/bin/vorlane-sim demo

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

bench: setup
	@cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DVORLANE_BENCH=ON -DVORLANE_TESTS=OFF >/dev/null
	@cmake --build $(BUILD)-bench -j$(JOBS)
	$(BUILD)-bench/bin/vorlane-bench

clean:
	rm -rf $(BUILD) $(BUILD)-bench out
