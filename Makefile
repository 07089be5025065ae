# SPDX-License-Identifier: MIT
# The two commands a newcomer needs: `make run` and `make test`.
# Everything else here is what those two are made of. Each goal's steps run
# in order inside its recipe or along a chain of prerequisites, so `make -j`
# is safe: no goal relies on the order in which make takes its prerequisites.

BUILD       ?= build
FUZZ_BUILD  ?= build-fuzz
ASAN_BUILD  ?= build-asan
WIN_BUILD   ?= build-windows
# Qt for Windows is built once into this cache, outside the tree.
WIN_CACHE   ?= $(or $(XDG_CACHE_HOME),$(HOME)/.cache)/cambix/windows
WEB_BUILD   ?= build-web
# libnumbertext for emscripten is built once into this cache, outside the tree.
WEB_CACHE   ?= $(or $(XDG_CACHE_HOME),$(HOME)/.cache)/cambix/web
FUZZ_SECONDS ?= 20
JOBS        ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test run-deps test-deps package-deps program build check format-check fuzz package-check sanitize bench package clean \
        windows test-windows bench-windows windows-deps web test-web bench-web web-deps

# The program alone: no test, benchmark or fuzzing packages are needed.
run: program
	@if [ -z "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ] && [ -z "$${QT_QPA_PLATFORM:-}" ]; then \
	  echo "Cambix is built ($(BUILD)/cambix), but there is no display to show it on:"; \
	  echo "neither DISPLAY nor WAYLAND_DISPLAY is set. Run 'make run' from a desktop session."; \
	  exit 1; \
	fi
	./$(BUILD)/cambix

test: check format-check fuzz package-check

run-deps:
	@tools/ensure-deps run

test-deps:
	@tools/ensure-deps test

program: run-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build $(BUILD) -j $(JOBS)

# Everything, tests and benchmarks included.
build: test-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
	cmake --build $(BUILD) -j $(JOBS)

package-deps:
	@tools/ensure-deps package

check: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The C++ sources follow .clang-format, as Debian 12's clang-format reads it.
format-check: test-deps
	git ls-files '*.cpp' '*.h' | xargs clang-format-14 --dry-run --Werror

# libFuzzer needs clang; a bounded run of each target on top of the corpus
# replay ctest does: the windows' conversions, the amount reader, the CSV
# converter and the reader of amounts in words, each on a copy of its
# committed corpus.
FUZZ_TARGETS = conversion:64 amount:128 csv:512 words:256
fuzz: test-deps
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCAMBIX_GUI=OFF -DCAMBIX_LIBFUZZER=ON -DBUILD_TESTING=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(foreach t,$(FUZZ_TARGETS),$(firstword $(subst :, ,$(t)))_fuzz)
	set -e; for t in $(FUZZ_TARGETS); do \
	  name=$${t%%:*}; length=$${t##*:}; \
	  rm -rf $(FUZZ_BUILD)/corpus/$$name && mkdir -p $(FUZZ_BUILD)/corpus/$$name; \
	  cp fuzz/corpus/$$name/* $(FUZZ_BUILD)/corpus/$$name/; \
	  ./$(FUZZ_BUILD)/fuzz/$${name}_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=$$length $(FUZZ_BUILD)/corpus/$$name; \
	done

# The Debian package built without its tests (the suite runs above), then
# lintian and hardening-check on it; its build folder is its own.
package-check: test-deps
	@JOBS=$(JOBS) tools/check-package $(BUILD)-package-check

# The whole test suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: test-deps
	CXX=clang++ cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCAMBIX_SANITIZE=ON -DBUILD_TESTING=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Speed and memory, printed as ratios against the usual ways of doing the same job.
# The windows are measured offscreen and on X11: on the desktop's display, or
# on a virtual one started for the run when there is none.
ON_X11 = $(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1280x1024x24")
bench: build
	./$(BUILD)/bench/conversion_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	$(ON_X11) ./$(BUILD)/bench/startup_bench
	QT_QPA_PLATFORM=offscreen ./$(BUILD)/bench/windows_bench
	QT_QPA_PLATFORM=xcb $(ON_X11) ./$(BUILD)/bench/windows_bench
	./$(BUILD)/bench/convertir_bench

# The Debian package, built and tested by dpkg-buildpackage in a folder of
# its own: $(BUILD)-package/cambix_VERSION_ARCH.deb.
package: package-deps
	JOBS=$(JOBS) tools/build-package $(BUILD)-package

# Cambix for Windows, cross-built with MinGW-w64 against a Qt and a
# libnumbertext built here from Debian's sources (about half an hour on two
# cores the first time, kept in $(WIN_CACHE)): $(WIN_BUILD)/cambix-VERSION-setup.exe and
# $(WIN_BUILD)/cambix-VERSION-win64.zip. Neither `make test` nor CI runs these.
windows-deps:
	@tools/ensure-deps windows

windows: windows-deps
	JOBS=$(JOBS) tools/build-windows $(WIN_BUILD) "$(WIN_CACHE)"

# The Windows build under Wine on a private X server: the command-line tests'
# cases, the windows driven from the keyboard and their screenshots, the
# layouts' fonts and fit, the installer and the uninstaller.
test-windows: windows
	JOBS=$(JOBS) tools/test-windows $(WIN_BUILD) "$(WIN_CACHE)"

# The installer's size, start-up under Wine against a bare Qt window built the
# same way, and cambix-convertir.exe on a million lines against the Linux build.
bench-windows: windows
	JOBS=$(JOBS) tools/bench-windows $(WIN_BUILD) "$(WIN_CACHE)"

# The web page, a static folder: $(WEB_BUILD)/, from the same sources built
# with Debian's emscripten (the module's build tree is $(WEB_BUILD)-module,
# libnumbertext for emscripten is kept in $(WEB_CACHE)). Neither `make test`
# nor CI runs these goals.
web-deps:
	@tools/ensure-deps web

web: web-deps
	JOBS=$(JOBS) tools/build-web $(WEB_BUILD) "$(WEB_CACHE)"

# The page in headless chromium and its module under node: the command-line
# tests' cases, a person's path by keyboard, offline, a CSV through the file
# input, axe-core, the screenshots in docs/.
test-web: web
	JOBS=$(JOBS) tools/test-web $(WEB_BUILD)

# The first visit's compressed bytes, the time to the first result against a
# page that loads the same files, a million conversions against cambix-convertir.
bench-web: web
	JOBS=$(JOBS) tools/bench-web $(WEB_BUILD)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(ASAN_BUILD) $(BUILD)-package $(BUILD)-package-check $(WIN_BUILD) \
	  $(WEB_BUILD) $(WEB_BUILD)-module $(WEB_BUILD)-host
