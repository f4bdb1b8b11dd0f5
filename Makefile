# For people: the two commands of the README. CMake and CTest do the work.
BUILD ?= build
SANITIZE ?= 0
JOBS ?= $(shell nproc)

ifeq ($(SANITIZE),1)
  BUILD := build-sanitize
  CMAKE_FLAGS += -DOT_SANITIZE=ON
endif

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 600

.PHONY: deps configure build run test bench install package clean fuzz-build fuzz fuzz-check

deps:
	@./scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/bin/orvanta-tavrin

# The fuzzers carry their own sanitizers, so the sanitizer run does not repeat them.
test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_FLAGS)
ifneq ($(SANITIZE),1)
	@$(MAKE) --no-print-directory fuzz-check
endif

bench: build
	@for b in $(BUILD)/bench/bench-*; do [ -x "$$b" ] && "$$b"; done

# make install PREFIX=/opt/orvanta (DESTDIR is honoured); make package: the .deb in $(BUILD).
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	@cd $(BUILD) && cpack -G DEB

# The libFuzzer targets need clang; their build holds only the core and tests/fuzz.
fuzz-build: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DOT_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)

# Every target for FUZZ_SECONDS at once; new inputs stay in $(FUZZ_BUILD)/fuzz-work.
fuzz: fuzz-build
	@tests/fuzz/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The committed corpus plus 30 s of new inputs per target: a regression fails the build.
fuzz-check: fuzz-build
	@tests/fuzz/run-fuzzers --check $(FUZZ_BUILD) 30

clean:
	@rm -rf build build-sanitize $(FUZZ_BUILD)
