# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The two everyday commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
PRESET ?= default
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: all deps deps-test build run test test-asan fuzz gallery bench install uninstall package \
        windows windows-test deb deb-test clean

all: build

# What building and running need; deps-test adds the test, benchmark and fuzzing tools.
deps:
	@tools/install-deps.sh

deps-test:
	@tools/install-deps.sh test

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS) --target vendrix
	@cd $(BUILD_DIR) && ./vendrix

test: deps-test build
	@ctest --preset $(PRESET) -j $(JOBS)

# The whole suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan).
# intercept_tls_get_addr=0 (in the preset): GCC 12's runtime can misread a dynamic TLS block at
# exit and crash its leak checker's tracer, failing a test that leaked nothing.
test-asan: deps-test
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

# Each libFuzzer target (clang, build-fuzz) for FUZZ_SECONDS on a scratch copy of its seed corpus,
# so that what it finds never lands in the repository. A failing input is kept as
# build-fuzz/artifacts/<target>-crash-*; replay it with `build-fuzz/tests/fuzz/fuzz_<target> FILE`.
fuzz: deps-test
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@mkdir -p build-fuzz/artifacts
	@for t in inifile decimal; do \
	    work=$$(mktemp -d); cp -R tests/fuzz/corpus/$$t/. $$work/; \
	    case $$t in inifile) opts=-dict=tests/fuzz/inifile.dict;; decimal) opts=-max_len=8192;; esac; \
	    echo "fuzz_$$t: $(FUZZ_SECONDS) s"; \
	    if build-fuzz/tests/fuzz/fuzz_$$t $$work $$opts -max_total_time=$(FUZZ_SECONDS) \
	        -timeout=10 -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/$$t- \
	        >build-fuzz/fuzz_$$t.log 2>&1; then \
	        grep -E '^#[0-9]+.*DONE|^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' \
	            build-fuzz/fuzz_$$t.log; \
	        rm -rf $$work; \
	    else \
	        tail -n 80 build-fuzz/fuzz_$$t.log; rm -rf $$work; \
	        echo "fuzz_$$t failed: see build-fuzz/fuzz_$$t.log and build-fuzz/artifacts/"; exit 1; \
	    fi; \
	done

# Every window in every skin: gallery/<window>-<skin>.png, a sampler of every control kind per
# skin (Sampler-<skin>.png) and one contact sheet per skin (sheet-<skin>.png).
gallery: build
	@QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/tools/vendrix_gallery gallery
	@echo "Written to gallery/: one sheet-<skin>.png per skin to look through first"

# Speed and memory against their budgets, built in release mode: start-up against the floor
# program under Xvfb, then the windows offscreen and under Xvfb. Every figure is printed beside
# its budget; the target fails when one is missed. BENCH_ARGS=--quick runs shorter sessions.
BENCH_DIR ?= build-bench
BENCH_ARGS ?=
XVFB = xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
bench: deps-test
	@cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVENDRIX_BENCH=ON >/dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS) --target vendrix_marked vendrix_floor vendrix_bench_startup vendrix_bench_ui
	@status=0; \
	$(XVFB) $(BENCH_DIR)/bench/vendrix_bench_startup $(BENCH_DIR)/vendrix_marked $(BENCH_DIR)/vendrix_floor || status=1; \
	QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 $(BENCH_DIR)/bench/vendrix_bench_ui $(BENCH_ARGS) || status=1; \
	$(XVFB) $(BENCH_DIR)/bench/vendrix_bench_ui $(BENCH_ARGS) || status=1; \
	if [ $$status -ne 0 ]; then echo "bench: a budget was missed (see MISSED above)"; fi; \
	exit $$status

# For one user, no root needed: the program into PREFIX/opt/vendrix (where it can write its
# settings file), a menu entry, icons and AppStream data under PREFIX/share; only the program is
# built, not the tests. `make uninstall` removes what the installation listed in
# PREFIX/opt/vendrix/install-manifest.txt, but keeps vendrix.ini. DESTDIR stages the files
# elsewhere while the menu entry still points into PREFIX.
PREFIX ?= $(HOME)/.local
install: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS) --target vendrix
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(abspath $(PREFIX))" --strip

uninstall:
	@cmake -DPREFIX="$(DESTDIR)$(abspath $(PREFIX))" -P cmake/uninstall.cmake

# The portable archive $(BUILD_DIR)/vendrix-<version>-Linux.tar.gz: unpack it anywhere and start
# vendrix in its folder (the runtime packages are listed in the README).
package: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS) --target vendrix
	@cd $(BUILD_DIR) && cpack --config CPackConfig.cmake

# Windows, cross-built here with MinGW-w64: build-windows/vendrix-<version>-setup.exe, the MSI
# package build-windows/vendrix-<version>.msi, the portable
# build-windows/vendrix-<version>-windows.zip and the program folder build-windows/dist/.
# Qt for Windows is built first, once, into ~/.cache/vendrix/qt-6.4.2-mingw (about an hour), and
# eSpeak NG for Windows, the Hungarian voice that ships, into ~/.cache/vendrix/espeak-ng-1.51-mingw.
# windows-test runs the Windows build's tests and the installed program under Wine on Xvfb.
windows:
	@tools/install-deps.sh windows
	@tools/windows/build-qt.sh
	@tools/windows/build-espeak.sh
	@JOBS=$(JOBS) tools/windows/build.sh

windows-test:
	@tools/install-deps.sh windows
	@tools/windows/build-qt.sh
	@tools/windows/build-espeak.sh
	@JOBS=$(JOBS) tools/windows/build.sh --tests
	@tools/windows/test.sh

# The Debian package build-deb/vendrix_<version>_amd64.deb, built by debhelper from debian/ in a
# copy of the sources (build-deb/vendrix-<version>/). deb-test checks it with lintian and installs,
# uses and purges it in a fresh Debian 12 made with mmdebstrap (root, through sudo otherwise).
deb:
	@tools/install-deps.sh deb
	@JOBS=$(JOBS) tools/deb/build.sh

deb-test: deb
	@tools/deb/test.sh

clean:
	rm -rf build build-asan build-fuzz build-bench build-windows build-deb
