# The two commands of the README, and a few more for developers.
#   make demo   installs what is missing, builds, renders the default scene into out/demo/
#   make test   installs what is missing, builds, runs every test
#   make studio installs what is missing, builds the studio and opens it (PROJECT=file to open one)
BUILD ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

FUZZ_SECONDS ?= 300
# make fuzz-long: the event path until this many events have gone through it, then each parser target
# for FUZZ_LONG_SECONDS.
FUZZ_EVENTS ?= 1000000
FUZZ_LONG_SECONDS ?= 600

.PHONY: format-check all setup setup-build configure build demo test studio studio-screenshot pictures bench sanitize-address sanitize-thread fuzz fuzz-long fuzz-build clean \
	install-frei0r-user uninstall-frei0r-user install-frei0r install uninstall deb

all: build

# Every package any target needs.
setup:
	@scripts/setup.sh

# What compiling needs. The packages that only running needs (ffmpeg for the demo; the video tools and
# the virtual display for the tests) are installed while the build compiles.
setup-build:
	@scripts/setup.sh build

# Debian's compiler cache, when it is there (the set-up installs it), so that building the same sources
# again, in another build folder or after a clean, costs little. Asked when a recipe runs, after the
# set-up, not when make reads this file.
CACHE_FLAGS = $$(command -v ccache >/dev/null && echo -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Paths under the checkout are hashed relative to it, so that another clone of the same sources (a CI
# run's fresh clone) finds the cache.
export CCACHE_BASEDIR ?= $(CURDIR)

configure: setup-build
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CACHE_FLAGS) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

demo: configure
	@scripts/while-installing.sh demo $(BUILD)/setup-demo.log cmake --build $(BUILD) -j$(JOBS) --target vorlane-sim
	$(BUILD)/bin/vorlane-sim demo

test: configure
	@scripts/while-installing.sh test $(BUILD)/setup-test.log cmake --build $(BUILD) -j$(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

studio: setup configure
	@cmake --build $(BUILD) -j$(JOBS) --target vorlane-studio Vorlane
	$(BUILD)/bin/vorlane-studio $(PROJECT)

# The README's picture of the studio, made on a virtual display.
studio-screenshot: setup configure
	@cmake --build $(BUILD) -j$(JOBS) --target vorlane-studio Vorlane
	scripts/studio-screenshot.sh $(BUILD) docs/studio.png

# The frei0r filter for this user: the module in ~/.frei0r-1/lib, where ffmpeg, MLT (melt, Kdenlive,
# Shotcut) and GStreamer look with no setting, and its Kdenlive description in the user's data folder.
# Shotcut reads filter panels only from its own installation: install-frei0r puts Vorlane's there.
FREI0R_USER_DIR ?= $(HOME)/.frei0r-1/lib
KDENLIVE_USER_EFFECTS ?= $(or $(XDG_DATA_HOME),$(HOME)/.local/share)/kdenlive/effects

install-frei0r-user: build
	install -D -m 755 $(BUILD)/lib/frei0r-1/vorlane.so $(FREI0R_USER_DIR)/vorlane.so
	install -D -m 644 frei0r/kdenlive/frei0r_vorlane.xml $(KDENLIVE_USER_EFFECTS)/frei0r_vorlane.xml

uninstall-frei0r-user:
	rm -f $(FREI0R_USER_DIR)/vorlane.so $(KDENLIVE_USER_EFFECTS)/frei0r_vorlane.xml

# The frei0r filter for every user, under PREFIX (sudo may be needed), and its Shotcut panel in
# Shotcut's own filter folder.
PREFIX ?= /usr/local
SHOTCUT_QML ?= /usr/share/shotcut/qml/filters

# It installs what `make build` made, so that sudo builds nothing: build first as yourself.
install-frei0r:
	@test -f $(BUILD)/lib/frei0r-1/vorlane.so || { echo "Build first: make build, then sudo make install-frei0r" >&2; exit 1; }
	cmake --install $(BUILD) --component frei0r --prefix $(PREFIX)
	install -d $(SHOTCUT_QML)/vorlane
	install -m 644 frei0r/shotcut/vorlane/*.qml $(SHOTCUT_QML)/vorlane/

# Everything under PREFIX, staged under DESTDIR when given: the programs, the effect module, the frei0r
# filter, the desktop entry, icon and project type, the manual pages. Like install-frei0r, it installs
# what `make build` made; the list of what it wrote is kept for `make uninstall`.
install:
	@test -f $(BUILD)/bin/vorlane-sim || { echo "Build first: make build, then sudo make install" >&2; exit 1; }
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(PREFIX)
	@cp $(BUILD)/install_manifest.txt $(BUILD)/installed-files.txt

uninstall:
	DESTDIR="$(DESTDIR)" scripts/uninstall.sh $(BUILD)/installed-files.txt

# The Debian package, $(BUILD)/package/vorlane_VERSION_amd64.deb (apt-get install ./that.deb).
deb: build
	@VORLANE_SETUP_EXTRA="dpkg-dev file" scripts/setup.sh build
	cd $(BUILD) && cpack -G DEB -B package

# The gradient designer painted for a few stop lists, for a person to look at.
pictures: build
	$(BUILD)/bin/vorlane-designer-pictures out/designer_pictures

bench: setup
	@cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DVORLANE_BENCH=ON -DVORLANE_TESTS=OFF $(CACHE_FLAGS) >/dev/null
	@cmake --build $(BUILD)-bench -j$(JOBS)
	$(BUILD)-bench/bin/vorlane-bench

# Every test and the validator under AddressSanitizer and UndefinedBehaviorSanitizer, but for the
# studio's end-to-end sessions: paced by real pointer and key events, they measure the timing of a
# program several times slower than usual. The studio's window code runs instrumented in its
# in-process tests. The Debian package's checks, which read files and run none of ours, are left out
# too.
sanitize-address: setup
	@cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLANE_SANITIZE=address $(CACHE_FLAGS) >/dev/null
	@cmake --build $(BUILD)-asan -j$(JOBS)
	ctest --test-dir $(BUILD)-asan --output-on-failure -j$(JOBS) -LE 'studio-e2e|install-package'
	$(BUILD)-asan/bin/vorlane-sim validate --level 7

# The render and threaded checks under ThreadSanitizer.
sanitize-thread: setup
	@cmake -S . -B $(BUILD)-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLANE_SANITIZE=thread $(CACHE_FLAGS) >/dev/null
	@cmake --build $(BUILD)-tsan -j$(JOBS) --target e2e_tests frei0r_tests vorlane-sim
	ctest --test-dir $(BUILD)-tsan --output-on-failure -R 'Render'
	$(BUILD)-tsan/bin/vorlane-sim validate --only-level 7

# libFuzzer targets, built with clang; each runs FUZZ_SECONDS from a copy of its corpus.
fuzz-build:
	@VORLANE_SETUP_EXTRA="clang libclang-rt-14-dev" scripts/setup.sh build
	@cmake -S . -B $(BUILD)-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLANE_SANITIZE=fuzzer -DVORLANE_TESTS=OFF \
		-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ $(CACHE_FLAGS) >/dev/null
	@cmake --build $(BUILD)-fuzz -j$(JOBS) --target script_parser_fuzzer project_parser_fuzzer event_path_fuzzer

fuzz: fuzz-build
	@for target in script_parser project_parser event_path; do \
		echo "== $${target}_fuzzer, $(FUZZ_SECONDS) s"; \
		scripts/run-fuzzer.sh $(BUILD)-fuzz $$target -max_total_time=$(FUZZ_SECONDS) || exit 1; \
	done

# The long run: the event path until FUZZ_EVENTS Event commands have gone through it (the target counts
# them and stops itself once there, with libFuzzer's final figures), then each parser for
# FUZZ_LONG_SECONDS.
fuzz-long: fuzz-build
	@echo "== event_path_fuzzer, until $(FUZZ_EVENTS) events"
	@VORLANE_FUZZ_EVENTS=$(FUZZ_EVENTS) scripts/run-fuzzer.sh $(BUILD)-fuzz event_path
	@for target in script_parser project_parser; do \
		echo "== $${target}_fuzzer, $(FUZZ_LONG_SECONDS) s"; \
		scripts/run-fuzzer.sh $(BUILD)-fuzz $$target -max_total_time=$(FUZZ_LONG_SECONDS) || exit 1; \
	done

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-asan $(BUILD)-tsan $(BUILD)-fuzz out

# The code's written style (.clang-format): lists the files clang-format would change and fails if any.
format-check:
	@VORLANE_SETUP_EXTRA="clang-format" scripts/setup.sh build
	@git ls-files '*.cpp' '*.h' '*.c' | grep -v '^tests/sim/expressions/data/' | xargs clang-format --dry-run -Werror
