# Set-up, build and test on a fresh Debian 12 machine.
#   make run    install what is missing, build, start the program
#   make test   install what is missing, build, run every test (and again under sanitizers)
#   make bench  build and run the benchmarks
#   make guide-pictures  take the pictures of docs/guide-ja.md from the program again

PACKAGES := cmake g++ make pkg-config libwxgtk3.2-dev libcairo2-dev libglib2.0-dev libgdk-pixbuf-2.0-dev libgtk-3-dev libseccomp-dev libgtest-dev libgmock-dev libbenchmark-dev libfuse3-dev fuse3 \
            xvfb xauth fonts-ipafont-gothic poppler-utils acl
# Only the guide's pictures need these: they drive the program and crop its screen.
GUIDE_PACKAGES := xvfb fonts-ipafont-gothic xdotool imagemagick locales
JOBS ?= $(shell nproc)
BUILD := build
ASAN_BUILD := build-asan
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: setup build run test test-plain test-asan bench guide-pictures clean

# Installs those of the packages given that are missing.
define install-missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi
endef

setup:
	$(call install-missing,$(PACKAGES))

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -n "$$DISPLAY" ]; then ./$(BUILD)/plumtree; else xvfb-run -a ./$(BUILD)/plumtree; fi

test: test-plain test-asan

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Leak reports from the toolkit's own libraries are suppressed; the rest fail the run.
test-asan: setup
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPLUMTREE_SANITIZE=ON -DPLUMTREE_BENCH=OFF >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && \
	  ASAN_OPTIONS=detect_leaks=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# The benchmarks build their constructions on a real canvas, so they need a display.
bench: build
	@if [ -n "$$DISPLAY" ]; then ./$(BUILD)/bench/plumtree_bench; else xvfb-run -a ./$(BUILD)/bench/plumtree_bench; fi

# The program, its decoder and the tests' silent share (for the pictures of a
# network folder that does not answer), no more.
guide-pictures: setup
	$(call install-missing,$(GUIDE_PACKAGES))
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target plumtree plumtree-decoder plumtree_silent_share
	docs/take-pictures.sh $(BUILD) docs/pictures

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
