# The two commands a newcomer needs: `make run` and `make test`.
# Everything else here is what those two are made of.

BUILD       ?= build
FUZZ_BUILD  ?= build-fuzz
ASAN_BUILD  ?= build-asan
FUZZ_SECONDS ?= 20
JOBS        ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test deps test-deps package-deps configure build check fuzz package-check sanitize bench package clean

run: deps build
	@if [ -z "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ] && [ -z "$${QT_QPA_PLATFORM:-}" ]; then \
	  echo "Cambix is built ($(BUILD)/cambix), but there is no display to show it on:"; \
	  echo "neither DISPLAY nor WAYLAND_DISPLAY is set. Run 'make run' from a desktop session."; \
	  exit 1; \
	fi
	./$(BUILD)/cambix

test: test-deps build check fuzz package-check

deps:
	@tools/ensure-deps run

test-deps:
	@tools/ensure-deps test

package-deps:
	@tools/ensure-deps package

configure:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD) -j $(JOBS)

check: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# libFuzzer needs clang; a bounded run of each target on top of the corpus replay ctest does.
fuzz:
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCAMBIX_GUI=OFF -DCAMBIX_LIBFUZZER=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target conversion_fuzz
	mkdir -p $(FUZZ_BUILD)/corpus && cp fuzz/corpus/* $(FUZZ_BUILD)/corpus/
	./$(FUZZ_BUILD)/fuzz/conversion_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=64 $(FUZZ_BUILD)/corpus

# The Debian package built without its tests (the suite runs above), then
# lintian and hardening-check on it; its build folder is its own.
package-check: test-deps
	@JOBS=$(JOBS) tools/check-package $(BUILD)-package-check

# The whole test suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: test-deps
	CXX=clang++ cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCAMBIX_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Speed and memory, printed as ratios against the usual ways of doing the same job.
bench: test-deps build
	./$(BUILD)/bench/conversion_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	./$(BUILD)/bench/startup_bench
	./$(BUILD)/bench/windows_bench

# The Debian package, built and tested by dpkg-buildpackage in a folder of
# its own: $(BUILD)-package/cambix_VERSION_ARCH.deb.
package: package-deps
	JOBS=$(JOBS) tools/build-package $(BUILD)-package

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(ASAN_BUILD) $(BUILD)-package $(BUILD)-package-check
