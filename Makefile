# The two commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: build test bench clean

build:
	scripts/bootstrap
	cmake -S . -B $(BUILD) -G Ninja
	cmake --build $(BUILD) -j $(JOBS)

test: build
	scripts/with-x11 ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	scripts/with-x11 $(BUILD)/bench/clipboard_input_bench

clean:
	rm -rf $(BUILD)
