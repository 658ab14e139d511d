# The two commands of the README: `make run` and `make test`.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
# The application folder: the program and its definition files. No build and no clean touches it.
APP_DIR ?= $(HOME)/.local/share/skeda

.PHONY: build install run test sanitize fuzz fuzz-build bench clean

build:
	scripts/bootstrap
	cmake -S . -B $(BUILD) -G Ninja
	cmake --build $(BUILD) -j $(JOBS)

# Installs into the application folder (with the desktop entry and the GNOME Shell extension).
install: build
	scripts/install-app $(BUILD) $(APP_DIR)

# Installs and starts the window.
run: install
	$(APP_DIR)/skeda

# Every test, then the tests without a real X server once more under the sanitizers, then each
# fuzzer for a short time.
test: build
	scripts/with-x11 ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) sanitize
	$(MAKE) fuzz FUZZ_SECONDS=15

sanitize:
	scripts/bootstrap
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DSKEDA_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(SANITIZE_BUILD) -LE "x11|kde|gnome" --output-on-failure -j $(JOBS)

fuzz-build:
	scripts/bootstrap
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DSKEDA_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: fuzz-build
	FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --test-dir $(FUZZ_BUILD) -L fuzz --output-on-failure -j $(JOBS)

bench: build
	for run in bench/*/run; do BUILD=$(BUILD) $$run || exit 1; done

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
