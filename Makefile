# Horavox — `make run` builds and starts the program, `make test` builds and runs every test,
# `make install` installs it (PREFIX, default /usr/local, and DESTDIR honoured), `make deb`
# builds a Debian package in build-deb/. Each first installs the Debian packages that are
# missing (through sudo when not root).

BUILD    ?= build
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

.PHONY: run test build install deb paquets paquets-deb paquets-tests bench clean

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

bench: paquets-tests
	cmake -S . -B build-bench -G $(GENERATOR) -DHORAVOX_BENCH=ON -DCMAKE_BUILD_TYPE=Release
	cmake --build build-bench

clean:
	rm -rf $(BUILD) build-bench build-deb
