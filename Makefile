# make run   - install what is missing, build, start the program on the bundled data
# make test  - install what is missing, build, run every test
# make install [PREFIX=/usr/local] - build and install (bin/yot, data, desktop entry, icons, manual)
# make package - build the Debian package (build/yotasphere_VERSION_ARCH.deb)
BUILD ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory

.PHONY: all deps configure build run test bench install package clean

all: build

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@./scripts/run.sh $(BUILD)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

install: build
	@cmake --install $(BUILD) --prefix "$(PREFIX)"

package: build
	@cd $(BUILD) && cpack -G DEB >/dev/null && ls -1 "$$PWD"/yotasphere_*.deb

clean:
	@rm -rf $(BUILD)
