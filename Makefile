# SPDX-License-Identifier: MIT
# The two commands for a newcomer: `make run` and `make test`. The build folders and
# their options are the presets of CMakePresets.json.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test

.PHONY: run test bench docs deps format install package clean screenshot

deps:
	@./tools/install-deps.sh

$(RELEASE_DIR)/CMakeCache.txt: | deps
	cmake --preset release

$(TEST_DIR)/CMakeCache.txt: | deps
	cmake --preset test

run: deps $(RELEASE_DIR)/CMakeCache.txt
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target Wexo
	./tools/run-wexo.sh $(RELEASE_DIR)/bin/Wexo

test: deps $(TEST_DIR)/CMakeCache.txt
	cmake --build $(TEST_DIR) -j $(JOBS)
	./tools/tree-unchanged-by-tests.sh record $(TEST_DIR)/tree-before-tests
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)
	./tools/tree-unchanged-by-tests.sh check $(TEST_DIR)/tree-before-tests

screenshot: deps $(RELEASE_DIR)/CMakeCache.txt
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target Wexo
	./tools/screenshot.sh $(RELEASE_DIR)/bin/Wexo docs/screenshot.png

bench: deps $(RELEASE_DIR)/CMakeCache.txt
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target benchmarks
	./tools/run-benchmarks.sh $(RELEASE_DIR)

# The reference of the installed headers, in build/docs/html.
docs: deps $(RELEASE_DIR)/CMakeCache.txt
	tests/docs/reference-documents-declarations.py . $(RELEASE_DIR)/include build/docs
	@echo "Reference: build/docs/html/index.html"

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

install: deps $(RELEASE_DIR)/CMakeCache.txt
	cmake --build $(RELEASE_DIR) -j $(JOBS)
	cmake --install $(RELEASE_DIR) --prefix $(or $(PREFIX),$(HOME)/.local)

# The Debian packages in build/package, for `sudo apt install ./...`: only their build
# dependencies are installed, not the tools of the tests.
package:
	JOBS=$(JOBS) ./tools/build-debian-packages.sh build/package

clean:
	rm -rf build
