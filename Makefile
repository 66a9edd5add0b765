# make run   - install what is missing, build, start the program on the bundled data
# make test  - install what is missing, build, run every test (the fuzz harnesses too,
#              over their seeds and for a few seconds each)
# make fuzz  - build the fuzz harnesses and run each for FUZZ_SECONDS (default 60)
# make install [PREFIX=/usr/local] - build and install (bin/yot, data, desktop entry, icons, manual)
# make uninstall - remove what the last make install put in place
# make package - build the Debian package (build/yotasphere_VERSION_ARCH.deb)
BUILD ?= build
PREFIX ?= /usr/local
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TEST_SECONDS ?= 3
JOBS ?= $(shell nproc)
FUZZ_JOBS ?= $(JOBS)
MAKEFLAGS += --no-print-directory

.PHONY: all deps configure build run test bench install uninstall package clean fuzz-build fuzz

all: build

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@./scripts/run.sh $(BUILD)

test: build fuzz-build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@FUZZ_FRESH=1 ./scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_TEST_SECONDS) $(JOBS)

# The harnesses are built with clang and libFuzzer under the sanitizers, in a folder
# of their own.
fuzz-build: deps
	@cmake -S tests/fuzz -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: fuzz-build
	@./scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# The list of installed files is kept apart: the tests' own installs rewrite CMake's.
install: build
	@cmake --install $(BUILD) --prefix "$(PREFIX)"
	@cp $(BUILD)/install_manifest.txt $(BUILD)/installed-files.txt

uninstall:
	@[ -f $(BUILD)/installed-files.txt ] || { echo "nothing installed from $(BUILD)"; exit 1; }
	@tr '\n' '\0' < $(BUILD)/installed-files.txt | xargs -0 rm -fv
	@rm -f $(BUILD)/installed-files.txt

package: build
	@cd $(BUILD) && cpack -G DEB >/dev/null && ls -1 "$$PWD"/yotasphere_*.deb

clean:
	@rm -rf $(BUILD) $(FUZZ_BUILD)
