# Two entry points: `make run` and `make test`. Everything else is plumbing.
#
#   make run                  builds the two programs only and starts Tolvek as the
#                             desktop menu does (in ~/.local/share/Tolvek)
#   make test [WERROR=1]      builds everything (tests and benchmarks) and runs every test
#   make bench                builds and runs the benchmarks
#   make install [PREFIX=/usr/local] [DESTDIR=]
#   make package              a .deb in the build folder
#   make windows-test         cross-builds the command line and the plain layers'
#                             tests for Windows (MinGW-w64) and runs them under Wine
#   make windows-package      a zip of tolvek-cli.exe and its manual for Windows
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
WERROR ?= 0

CMAKE_CONFIGURE = cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
WERROR_FLAG = -DTOLVEK_WERROR=$(if $(filter 1 ON on yes,$(WERROR)),ON,OFF)

# The fuzzing harnesses and the sanitizer run share one clang build (ASan + UBSan).
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_HARNESSES ?= pkc monsters ini options cp1250 json encounter

.PHONY: run test build deps configure bench install package clean fuzz fuzz-configure sanitize \
	windows-deps windows-configure windows-test windows-package

run: deps configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target tolvek tolvek-cli tolvek-cli-sheet
	TOLVEK_PROGRAM=$(abspath $(BUILD_DIR))/app/tolvek TOLVEK_CLI=$(abspath $(BUILD_DIR))/cli/tolvek-cli \
		sh $(BUILD_DIR)/packaging/tolvek-start

test: deps configure
	$(CMAKE_CONFIGURE) -DTOLVEK_BUILD_TESTS=ON -DTOLVEK_BUILD_BENCH=ON $(WERROR_FLAG) >/dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: deps configure
	$(CMAKE_CONFIGURE) -DTOLVEK_BUILD_BENCH=ON >/dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS)
	@for b in $(BUILD_DIR)/bench/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] && QT_QPA_PLATFORM=offscreen "$$b"; done; true

deps:
	@./scripts/ensure-deps.sh

# A new build folder builds the programs only; `make test` and `make bench`
# switch their parts on in it (and they stay on).
$(BUILD_DIR)/build.ninja: | deps
	$(CMAKE_CONFIGURE) -DTOLVEK_BUILD_TESTS=OFF -DTOLVEK_BUILD_BENCH=OFF

configure: $(BUILD_DIR)/build.ninja

build: deps configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

fuzz-configure: deps
	@[ -f $(FUZZ_DIR)/build.ninja ] || CC=clang-16 CXX=clang++-16 cmake -S . -B $(FUZZ_DIR) -G Ninja \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVEK_WITH_QT=OFF -DTOLVEK_FUZZ=ON \
	  -DTOLVEK_BUILD_TESTS=ON -DTOLVEK_BUILD_BENCH=OFF

# Builds the harnesses and runs each for FUZZ_SECONDS.
fuzz: fuzz-configure
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_seeds $(addprefix fuzz_,$(FUZZ_HARNESSES))
	./fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_HARNESSES)

# The Qt-free test suites under ASan + UBSan.
sanitize: fuzz-configure
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	cd $(FUZZ_DIR) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

install: deps configure
	$(CMAKE_CONFIGURE) -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS) --target tolvek tolvek-cli tolvek-cli-sheet tolvek_man
	DESTDIR=$(DESTDIR) cmake --install $(BUILD_DIR)

# The package installs under /usr, as Debian's packages do.
package: deps configure
	$(CMAKE_CONFIGURE) -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS) --target tolvek tolvek-cli tolvek-cli-sheet tolvek_man
	cd $(BUILD_DIR) && cpack -G DEB

# ---- Windows: the command line and the plain layers, cross-built ----------------
# Statically linked with MinGW-w64, GoogleTest built from its sources, every
# test program run under Wine in the build folder's own prefix.
WINDOWS_DIR ?= build-windows

windows-deps:
	@./scripts/ensure-deps.sh --windows

windows-configure: windows-deps
	@[ -f $(WINDOWS_DIR)/build.ninja ] || cmake -S . -B $(WINDOWS_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=$(abspath cmake/MinGW-w64.cmake) -DTOLVEK_WITH_QT=OFF \
	  -DTOLVEK_BUILD_TESTS=ON -DTOLVEK_BUILD_BENCH=OFF -DTOLVEK_GTEST_SOURCE_DIR=/usr/src/googletest
	@cmake -S . -B $(WINDOWS_DIR) $(WERROR_FLAG) >/dev/null

windows-test: windows-configure
	cmake --build $(WINDOWS_DIR) -j $(JOBS)
	./scripts/windows-test.sh $(WINDOWS_DIR) $(JOBS)

windows-package: windows-configure
	cmake --build $(WINDOWS_DIR) -j $(JOBS) --target tolvek-cli tolvek_cli_manual
	cd $(WINDOWS_DIR) && cpack

clean:
	rm -rf $(BUILD_DIR) $(FUZZ_DIR) $(WINDOWS_DIR)
