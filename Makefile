# Thin wrapper around CMake. `make play` and `make test` install what they need first.
SHELL := /bin/bash
.SHELLFLAGS := -o pipefail -c
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# CMake generates for Ninja. A build folder an older checkout configured for another generator
# starts afresh: $(call cmake_in,FOLDER) configures FOLDER.
cmake_in = { [ ! -f $(1)/CMakeCache.txt ] || grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$$' \
	$(1)/CMakeCache.txt || rm -rf $(1)/CMakeCache.txt $(1)/CMakeFiles; } && cmake -G Ninja -S . -B $(1)
# Builds targets quietly: compiler messages (warnings, errors in full) pass; at a terminal the
# build's progress is one line that names the step under way and counts the seconds, elsewhere it
# is left out.
QUIET_BUILD = ./scripts/build-progress.sh $(1) -j $(JOBS) $(2)
# ctest without a line per passing test: failures in full, then the summary.
QUIET_CTEST = ctest --output-on-failure -j $(JOBS) 2>&1 | { grep -v -E \
	'^ *Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +\#[0-9]+: .* Passed +[0-9.]+ sec$$' || true; }

.PHONY: all setup configure build play man test sanitize bench fuzz fuzz-build fuzz-input fuzz-saves \
	fuzz-loaded fuzz-moments clean
.PHONY: install uninstall package test-package windows test-windows terminal-game web \
	web-checked serve-web test-web bench-web dist-web bench-build

all: build

setup:
	@./scripts/setup.sh all

configure:
	@$(call cmake_in,$(BUILD)) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: setup configure
	@echo "Building cellbound, its tests and benchmarks..."
	@$(call QUIET_BUILD,$(BUILD))

# Only the game, in the build folder make test uses with the same flags: the first build compiles
# about 35 CPU-seconds (20 seconds on two idle cores), later ones only what changed.
play:
	@./scripts/setup.sh play
	@$(MAKE) --no-print-directory configure
	@echo "Building cellbound (the first build takes 20 seconds or more)..."
	@$(call QUIET_BUILD,$(BUILD),--target cellbound)
	@./$(BUILD)/cellbound

# The manual page as an install gives it (its version filled in), read before installing.
MANUAL_PAGE = $(BUILD)/generated/cellbound.6
man:
	@./scripts/setup.sh play
	@$(MAKE) --no-print-directory configure
	@if command -v man >/dev/null; then man -l $(MANUAL_PAGE); else \
		echo "The manual page is $(MANUAL_PAGE): man -l $(MANUAL_PAGE) shows it."; fi

test:
	@./scripts/setup.sh test
	@$(MAKE) --no-print-directory configure
	@echo "Building cellbound and its tests (the first build takes a minute or more)..."
	@$(call QUIET_BUILD,$(BUILD),--target cellbound_tests)
	@cd $(BUILD) && $(QUIET_CTEST)

# Every test again under AddressSanitizer and UndefinedBehaviorSanitizer: the first finding
# stops the test. `make sanitize WERROR=ON` (as CI runs it) also fails on any warning.
WERROR ?= OFF
sanitize:
	@./scripts/setup.sh test
	@$(call cmake_in,build-asan) -DCMAKE_BUILD_TYPE=Debug -DCELLBOUND_SANITIZE=address,undefined \
		-DCELLBOUND_BENCH=OFF -DCELLBOUND_WERROR=$(WERROR) >/dev/null
	@echo "Building the tests with sanitizers..."
	@$(call QUIET_BUILD,build-asan,--target cellbound_tests)
	@cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
		UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 $(QUIET_CTEST)

# The build's own benchmark: from a fresh clone of the last commit, the wall and CPU time of the
# game alone and of everything, and the costliest files to compile.
bench-build:
	@./scripts/setup.sh all
	@./scripts/bench-build.sh

bench:
	@./scripts/setup.sh all
	@$(MAKE) --no-print-directory configure
	@echo "Building the benchmarks..."
	@$(call QUIET_BUILD,$(BUILD),--target cellbound_bench)
	@./$(BUILD)/cellbound_bench

# Fuzzing with libFuzzer (clang): typed input, any bytes as a saved game, then changed saved
# games loaded and played on, side by side, FUZZ_SECONDS each. A finding stops its target, fails
# the run once the others are done, and leaves its input
# in build-fuzz/ (crash-..., leak-..., timeout-..., oom-...). New inputs go to
# build-fuzz/corpus/; the seeds in fuzz/corpus/ are real sessions and real saved games.
FUZZ_SECONDS ?= 60
# Absolute paths: the typed-input target plays in a folder of its own (under build-fuzz/tmp).
FUZZ_DIR = $(CURDIR)/build-fuzz
FUZZ_FLAGS = -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
	-artifact_prefix=$(FUZZ_DIR)/
# The four at once, each for its whole time; each one's figures, or a finding's log, in one
# piece.
fuzz: fuzz-build
	@$(MAKE) --no-print-directory -k -j4 --output-sync=target FUZZ_BUILT=yes fuzz-input \
		fuzz-saves fuzz-loaded fuzz-moments
# Alone, each target is built first.
FUZZ_BUILD_STEP = $(if $(FUZZ_BUILT),,fuzz-build)

# Optimised as -O2 does: the targets run a sixth faster, for no longer a build.
fuzz-build:
	@./scripts/setup.sh fuzz
	@$(call cmake_in,build-fuzz) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCELLBOUND_FUZZ=ON \
		-DCELLBOUND_TESTS=OFF -DCELLBOUND_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCELLBOUND_WERROR=$(WERROR) >/dev/null
	@echo "Building the fuzz targets..."
	@$(call QUIET_BUILD,build-fuzz,--target cellbound_fuzz cellbound_save_fuzz cellbound_loaded_fuzz \
		cellbound_moments_fuzz cellbound_moments_corpus)
	@mkdir -p build-fuzz/corpus/input build-fuzz/corpus/saves build-fuzz/corpus/loaded \
		build-fuzz/corpus/moments

# $(call fuzz_for,BINARY,CORPUS,FLAGS[,SEEDS]): runs one target on its corpus and its seeds (by
# default fuzz/corpus/CORPUS), then shows its figures; a finding shows the end of its log. Every
# target plays in a folder of its own (build-fuzz/tmp), as the typed-input target saves games
# there.
define fuzz_for
	@mkdir -p $(FUZZ_DIR)/tmp
	@TMPDIR=$(FUZZ_DIR)/tmp $(FUZZ_DIR)/$(1) $(FUZZ_FLAGS) $(3) $(FUZZ_DIR)/corpus/$(2) \
		$(or $(4),$(CURDIR)/fuzz/corpus/$(2)) >build-fuzz/$(2).log 2>&1 || \
		{ tail -n 60 build-fuzz/$(2).log; exit 1; }
	@grep -E '^Done [0-9]+ runs|stat::peak_rss_mb' build-fuzz/$(2).log
endef

fuzz-input: $(FUZZ_BUILD_STEP)
	@echo "Fuzzing typed input for $(FUZZ_SECONDS) s..."
	$(call fuzz_for,cellbound_fuzz,input,-max_len=4096)

fuzz-saves: $(FUZZ_BUILD_STEP)
	@echo "Fuzzing the saved-game reader for $(FUZZ_SECONDS) s..."
	$(call fuzz_for,cellbound_save_fuzz,saves,-max_len=65536 -dict=fuzz/saves.dict)

# A seed is a saved game, a NUL byte and typed lines; the target changes the game as JSON itself.
# It saves and loads again after every screen, so a seed that plays the whole game takes close to
# a minute: its inputs get a longer timeout.
fuzz-loaded: $(FUZZ_BUILD_STEP)
	@echo "Fuzzing loaded games played on for $(FUZZ_SECONDS) s..."
	$(call fuzz_for,cellbound_loaded_fuzz,loaded,-max_len=262144 -dict=fuzz/saves.dict -timeout=180)

# Real games saved at many moments (written afresh from the whole-game move files into
# build-fuzz/moments/, seeds 1 to 3, every sixth room, side, fight or inventory screen), each
# played on a few dozen typed lines that the target changes, with a save and a reload after every
# screen: over a thousand inputs a minute. libFuzzer plays every input of the corpus before it
# looks at the clock, and each input here is a whole saved game: the inputs it finds are kept
# for its run only, so that a run starts in a quarter of a minute however many came before.
fuzz-moments: $(FUZZ_BUILD_STEP)
	@rm -rf $(FUZZ_DIR)/moments $(FUZZ_DIR)/corpus/moments
	@mkdir -p $(FUZZ_DIR)/tmp $(FUZZ_DIR)/corpus/moments
	@TMPDIR=$(FUZZ_DIR)/tmp $(FUZZ_DIR)/cellbound_moments_corpus $(FUZZ_DIR)/moments \
		tests/whole_game/*moves.txt >/dev/null
	@echo "Fuzzing real games' moments played on for $(FUZZ_SECONDS) s..."
	$(call fuzz_for,cellbound_moments_fuzz,moments,-max_len=131072,$(FUZZ_DIR)/moments)

# Release: install, the Debian package and the Windows build.
PREFIX ?= /usr/local
DESTDIR ?=

# The game, its manual page, README, LICENSE and THIRD-PARTY-NOTICES under $(DESTDIR)$(PREFIX);
# uninstall removes what the last install wrote (CMake's install manifest), under the same
# DESTDIR.
install:
	@./scripts/setup.sh play
	@$(call cmake_in,$(BUILD)) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX) \
		>/dev/null
	@echo "Building cellbound..."
	@$(call QUIET_BUILD,$(BUILD),--target cellbound)
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD)

uninstall:
	@DESTDIR="$(DESTDIR)" ./scripts/uninstall.sh $(BUILD)/install_manifest.txt

# Debian's hardening flags (fortified calls, read-only relocations bound at start), without -g:
# the packaged game is stripped, so its debug information would only be compiled to be thrown away.
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g dpkg-buildflags --get
# build-package/cellbound_<version>_amd64.deb, checked by lintian and installed into a
# throwaway root to run. Its dates are SOURCE_DATE_EPOCH's, by default the last commit's.
package:
	@./scripts/setup.sh package
	@./scripts/notices.sh check nlohmann-json3-dev libfmt-dev >/dev/null
	@$(call cmake_in,build-package) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
		-DCELLBOUND_DEB=ON -DCELLBOUND_TESTS=OFF -DCELLBOUND_BENCH=OFF \
		-DCMAKE_CXX_FLAGS="$$($(DEB_FLAGS) CPPFLAGS) $$($(DEB_FLAGS) CXXFLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)" >/dev/null
	@echo "Building the Debian package..."
	@$(call QUIET_BUILD,build-package)
	@rm -f build-package/cellbound_*_amd64.deb
	@cd build-package && umask 022 && cpack -G DEB >/dev/null  # cpack takes the umask's modes
	@./scripts/check-package.sh build-package/cellbound_*_amd64.deb

# The package built twice, the second time from scratch in another time zone and umask: the two
# .deb files must be the same to the byte.
test-package:
	@./scripts/test-package.sh

# build-windows/cellbound.exe, cross-compiled with mingw-w64, and the download:
# build-windows/cellbound-<version>-windows-x86_64.zip with the README, LICENSE and notices.
windows:
	@./scripts/setup.sh windows
	@$(call cmake_in,build-windows) --no-warn-unused-cli \
		-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
		-DCMAKE_BUILD_TYPE=Release -DCELLBOUND_TESTS=OFF -DCELLBOUND_BENCH=OFF >/dev/null
	@echo "Building cellbound.exe and its zip..."
	@$(call QUIET_BUILD,build-windows,--target cellbound_zip)
	@for zip in build-windows/cellbound-*-windows-x86_64.zip; do \
		echo "$$zip: $$(stat -c %s "$$zip") bytes"; done

# The whole seeded game and a save-and-load session, played by cellbound.exe under wine and
# by the Linux build: the same screens.
test-windows: windows
	@./scripts/setup.sh wine
	@$(MAKE) --no-print-directory terminal-game
	@./scripts/test-windows.sh build-windows/cellbound.exe $(BUILD)/cellbound

# The terminal game that the browser and Windows builds are compared with. CI, which has just
# built it, passes TERMINAL_GAME_BUILT=yes: its checks run side by side and none of them may
# configure build/ while another does.
terminal-game:
ifndef TERMINAL_GAME_BUILT
	@$(MAKE) --no-print-directory configure
	@$(call QUIET_BUILD,$(BUILD),--target cellbound)
endif

# The browser version: build-web/ is a static folder (index.html and what it loads) that any web
# server can serve. build-wasm/ holds Emscripten's build: Debian's, offline, with its own cache.
WEB_BUILD = build-wasm
WEB_PORT ?= 8000
# Debian's Emscripten runs its JavaScript tools with node and finds their modules here, also
# under a node that is not Debian's.
web web-checked test-web dist-web: export NODE_PATH := /usr/share/nodejs
# Optimised for size: the page loads the game over the network (make bench-web).
WEB_CONFIGURE = $(subst && cmake,&& emcmake cmake,$(call cmake_in,$(WEB_BUILD))) -DCMAKE_BUILD_TYPE=Release \
	-DCMAKE_CXX_FLAGS_RELEASE="-Oz -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-Oz \
	-DCELLBOUND_TESTS=OFF -DCELLBOUND_BENCH=OFF 2>&1 >/dev/null | { grep -v "^configure: " || true; }

web:
	@./scripts/setup.sh web
	@$(WEB_CONFIGURE)
	@echo "Building the browser version (the first build takes a few minutes)..."
	@$(call QUIET_BUILD,$(WEB_BUILD),--target cellbound)
	@./scripts/web-site.sh $(WEB_BUILD) build-web
	@echo "build-web/ holds the page: make serve-web serves it."

# build-web/cellbound-web-<version>.zip: the page for any static host or game portal, with
# index.html at its root, every path relative, and the licence and notices; the game's
# WebAssembly and JavaScript also hold Emscripten's runtime and C and C++ libraries, whose
# notices are Debian's copyright file of Emscripten (EMSCRIPTEN-NOTICES).
WEB_VERSION = $(shell grep '^project' CMakeLists.txt | grep -o 'VERSION [0-9.]*' | cut -d' ' -f2)
dist-web: web
	@rm -rf build-web-dist build-web/cellbound-web-*.zip && mkdir build-web-dist
	@cp build-web/* LICENSE THIRD-PARTY-NOTICES build-web-dist/
	@cp /usr/share/doc/emscripten/copyright build-web-dist/EMSCRIPTEN-NOTICES
	@cd build-web-dist && TZ=UTC find . -exec touch -d @$$(git log -1 --format=%ct) {} + && \
		zip -q -X -r ../build-web/cellbound-web-$(WEB_VERSION).zip $$(ls | LC_ALL=C sort)
	@rm -rf build-web-dist
	@echo "build-web/cellbound-web-$(WEB_VERSION).zip: $$(stat -c %s build-web/cellbound-web-$(WEB_VERSION).zip) bytes"

# The same game with Emscripten's run-time checks, which the tests play under node.
web-checked:
	@./scripts/setup.sh web
	@$(WEB_CONFIGURE)
	@$(call QUIET_BUILD,$(WEB_BUILD),--target cellbound_checked)

serve-web: web
	@echo "cellbound in the browser: http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops the server)"
	@cd build-web && python3 -m http.server --bind 127.0.0.1 $(WEB_PORT) 2>/dev/null

# The browser version plays the whole seeded game and a save-and-load session under node, screen
# for screen and saved file for saved file as the terminal game does; then the page in headless
# Chromium.
test-web: web web-checked
	@./scripts/setup.sh test-web
	@$(MAKE) --no-print-directory terminal-game
	@./scripts/test-web.sh $(WEB_BUILD)/cellbound-checked.js $(BUILD)/cellbound
	@$(MAKE) --no-print-directory dist-web >/dev/null
	@cd web/tests && CELLBOUND_SITE=$(CURDIR)/build-web CELLBOUND_BINARY=$(CURDIR)/$(BUILD)/cellbound \
		CELLBOUND_ZIP=$(CURDIR)/build-web/cellbound-web-$(WEB_VERSION).zip \
		node --test --test-concurrency=1 browser.test.mjs

# The page's size (plain and gzipped) and the time from navigation to the name prompt.
bench-web: web
	@./scripts/setup.sh test-web
	@node web/tests/page-bench.mjs build-web

clean:
	@rm -rf $(BUILD)
