# The README's commands: `make run`, `make install`, `make package`, `make test`, `make bench`.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
# Where `make install` and `make run` install Skeda for one user.
PREFIX ?= $(HOME)/.local

.PHONY: programs build run install uninstall package test test-desktop test-trixie sanitize fuzz \
  fuzz-build bench clean

# The two programs and what installing them takes, without the tests.
programs:
	scripts/bootstrap run
	cmake -S . -B $(BUILD) -G Ninja
	cmake --build $(BUILD) -j $(JOBS) --target programs

# Everything, the tests and benchmarks included.
build:
	scripts/bootstrap run package test
	cmake -S . -B $(BUILD) -G Ninja -DSKEDA_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)

# Stripped programs, as in the package; the installed files and the folders made are recorded
# in $(BUILD) for uninstall (the tests install elsewhere too).
install: programs
	scripts/install-tree $(BUILD) "$(PREFIX)" $(BUILD)

# Removes what `make install` installed and the folders it made, once empty; the definitions stay.
# Without a record of an install it says so and fails.
uninstall:
	scripts/uninstall-tree $(BUILD)

# Installs into PREFIX and starts the installed window.
run: install
	$(PREFIX)/bin/skeda

# A Debian package in $(BUILD)/package.
package: programs
	scripts/bootstrap package
	cpack --config $(BUILD)/CPackConfig.cmake -B $(BUILD)/package

# Every test (those of label wayland under headless sway), then the tests without a real X server
# once more under the sanitizers, then each fuzzer for a short time.
test: build
	scripts/with-x11 ctest --test-dir $(BUILD) -LE wayland --output-on-failure -j $(JOBS)
	scripts/with-sway ctest --test-dir $(BUILD) -L wayland --output-on-failure -j $(JOBS)
	$(MAKE) sanitize
	$(MAKE) fuzz FUZZ_SECONDS=15

# The tests on GNOME and KDE Plasma (labels gnome and kde), each in a desktop session of its own.
test-desktop: build
	ctest --test-dir $(BUILD) -L 'gnome|kde' --output-on-failure -j $(JOBS)

# The same on Debian 13's GNOME 48, Plasma 6.3 and Qt 6.8, in a new Debian 13 root that holds a
# clone of the committed HEAD; as root. The build there also builds the fuzzers with its clang.
test-trixie:
	scripts/in-fresh-root --release trixie make fuzz-build test-desktop

sanitize:
	scripts/bootstrap run test
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DSKEDA_SANITIZE=ON -DSKEDA_TESTS=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(SANITIZE_BUILD) -LE 'x11|wayland|package|kde|gnome' \
	  --output-on-failure -j $(JOBS)

fuzz-build:
	scripts/bootstrap run package test
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DSKEDA_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: fuzz-build
	FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --test-dir $(FUZZ_BUILD) -L fuzz --output-on-failure -j $(JOBS)

bench: build
	scripts/bootstrap bench
	for run in bench/*/run; do BUILD=$(BUILD) $$run || exit 1; done

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
