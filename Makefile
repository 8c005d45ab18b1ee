# Horavox — `make run` builds and starts the program, `make test` builds and runs every test,
# `make install` installs it (PREFIX, default /usr/local, and DESTDIR honoured), `make deb`
# builds a Debian package in build-deb/. Each first installs the Debian packages that are
# missing (through sudo when not root).
# `make test` also runs the whole suite under AddressSanitizer and UBSan (leaks fail their
# test) and replays the fuzzers' corpora; `make fuzz` fuzzes each reader FUZZ_SECONDS.

BUILD    ?= build
BUILD_SANITIZE ?= build-sanitize
BUILD_FUZZ ?= build-fuzz
FUZZ_SECONDS ?= 60
PREFIX   ?= /usr/local
DESTDIR  ?=
GENERATOR = Ninja
SUDO     := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

PAQUETS_CONSTRUCTION = cmake g++ ninja-build pkg-config qt6-base-dev qt6-multimedia-dev \
  qt6-svg-dev qt6-charts-dev libqt6opengl6-dev libsndfile1-dev libcurl4-openssl-dev libgl-dev \
  qt6-qpa-plugins libqt6multimedia6 libqt6charts6 qt6-translations-l10n pulseaudio-utils
PAQUETS_DEB = dpkg-dev file
PAQUETS_TESTS = $(PAQUETS_DEB) desktop-file-utils appstream man-db clang-format libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth xdotool trayer \
  imagemagick pulseaudio pulseaudio-utils sox espeak-ng poppler-utils iproute2 dbus \
  dbus-daemon locales
PAQUETS_FUZZ = clang libclang-rt-14-dev

# Leak detection on; reports only in third-party libraries are suppressed (commented file).
ENV_SANITIZE = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: run test build install deb paquets paquets-deb paquets-tests paquets-fuzz bench clean \
  test-sanitize test-fuzz fuzz fuzz-build

define installe
	@manque=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || manque="$$manque $$p"; \
	done; \
	if [ -n "$$manque" ]; then \
	  echo "Installation des paquets manquants :$$manque"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$manque; \
	fi
endef

paquets:
	$(call installe,$(PAQUETS_CONSTRUCTION))

paquets-deb: paquets
	$(call installe,$(PAQUETS_DEB))

paquets-tests: paquets
	$(call installe,$(PAQUETS_TESTS))

paquets-fuzz: paquets
	$(call installe,$(PAQUETS_FUZZ))

build: paquets
	cmake -S . -B $(BUILD) -G $(GENERATOR) -DHORAVOX_TESTS=OFF
	cmake --build $(BUILD) --target horavox

install: paquets
	cmake -S . -B $(BUILD) -G $(GENERATOR) -DHORAVOX_TESTS=OFF -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(BUILD)
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD)

deb: paquets-deb
	cmake -S . -B build-deb -G $(GENERATOR) -DHORAVOX_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
	cmake --build build-deb
	cd build-deb && cpack -G DEB

run: build
	./$(BUILD)/ui/horavox

test: paquets-tests
	cmake -S . -B $(BUILD) -G $(GENERATOR) -DHORAVOX_TESTS=ON -DHORAVOX_WERROR=ON
	QT_QPA_PLATFORM=offscreen cmake --build $(BUILD)
	cd $(BUILD) && ctest --output-on-failure --timeout 600 -j2
	$(MAKE) test-sanitize
	$(MAKE) test-fuzz

# The whole suite under AddressSanitizer and UBSan, in a build folder of its own.
test-sanitize: paquets-tests
	cmake -S . -B $(BUILD_SANITIZE) -G $(GENERATOR) -DHORAVOX_TESTS=ON -DHORAVOX_WERROR=ON \
	  -DHORAVOX_SANITIZE=ON
	$(ENV_SANITIZE) QT_QPA_PLATFORM=offscreen cmake --build $(BUILD_SANITIZE)
	cd $(BUILD_SANITIZE) && $(ENV_SANITIZE) ctest --output-on-failure --timeout 900 -j2

# The fuzzers (clang, libFuzzer): a build of their own with the readers instrumented.
fuzz-build: paquets-fuzz
	CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -G $(GENERATOR) -DHORAVOX_TESTS=OFF \
	  -DHORAVOX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_FUZZ) --target fuzzers

# Replays every corpus and every kept crash, then fuzzes each target a few seconds.
test-fuzz: fuzz-build
	cd $(BUILD_FUZZ) && ctest --output-on-failure --timeout 300 -j2 -LE fuzz-long

fuzz: fuzz-build
	cd $(BUILD_FUZZ) && FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --output-on-failure -L fuzz-long \
	  --timeout 0 -V

bench: paquets-tests
	cmake -S . -B build-bench -G $(GENERATOR) -DHORAVOX_BENCH=ON -DCMAKE_BUILD_TYPE=Release
	cmake --build build-bench

clean:
	rm -rf $(BUILD) build-bench build-deb $(BUILD_SANITIZE) $(BUILD_FUZZ)
