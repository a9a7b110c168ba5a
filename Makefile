# Two entry points: `make run` and `make test`. Everything else is plumbing.
#
#   make run                  builds the two programs only and starts Tolvek as the
#                             desktop menu does (in ~/.local/share/Tolvek)
#   make test [WERROR=1]      builds everything (tests and benchmarks) and runs every test
#   make bench                builds and runs the benchmarks
#   make install [PREFIX=/usr/local] [DESTDIR=]
#   make package              a .deb in the build folder
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
WERROR ?= 0

CMAKE_CONFIGURE = cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
WERROR_FLAG = -DTOLVEK_WERROR=$(if $(filter 1 ON on yes,$(WERROR)),ON,OFF)

.PHONY: run test build deps configure bench install package clean

run: deps configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target tolvek tolvek-cli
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

install: deps configure
	$(CMAKE_CONFIGURE) -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS) --target tolvek tolvek-cli tolvek_man
	DESTDIR=$(DESTDIR) cmake --install $(BUILD_DIR)

package: deps configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target tolvek tolvek-cli tolvek_man
	cd $(BUILD_DIR) && cpack -G DEB

clean:
	rm -rf $(BUILD_DIR)
