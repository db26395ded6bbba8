#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Vantorel needs.
# Idempotent and quick when everything is already present.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential clang cmake ninja-build ccache lld pkg-config git
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
  # other programs' image tools: they make the image test files and decode the ones we write
  netpbm libtiff-tools imagemagick libjpeg-turbo-progs
  # driving the built program as a user would: keys and window queries under Xvfb, and a
  # window manager for the cases that check window behaviour on a user's desktop
  xdotool x11-utils openbox
  # OpenGL on Mesa, offscreen through EGL
  libgl-dev libglu1-mesa-dev libegl-dev libegl-mesa0 libgl1-mesa-dri mesa-utils
  # the design's libraries
  zlib1g-dev libpng-dev libminizip-dev libxml2-dev libjpeg62-turbo-dev
  # flat hash containers for the registries of live track cells and lines
  libabsl-dev
  # Qt 6: widgets, OpenGL widgets, multimedia, image format plugins
  qt6-base-dev libqt6opengl6-dev qt6-multimedia-dev qt6-image-formats-plugins fonts-dejavu-core
  libgl1-mesa-dev libxkbcommon-dev
  # the keyboard layout: the X server's keymap, the system's keyboard data
  libxkbcommon-x11-dev xkb-data
  # the X server's keyboard focus (whether the program is in front) and the window properties
  # through which tool windows stay above the others
  libxcb1-dev
  # COLLADA test models and the library that reads them, for the import peer tests
  assimp-testmodels libassimp-dev
  # other programs' DXF and VRML files and readers, for the text model reader peer tests:
  # Coin3D's VRML reader, dime's sphere writer and converter, ezdxf's writer, white_dune's examples
  libcoin-dev dime python3-ezdxf whitedune
  # the locale sources from which tests make a locale with a decimal comma
  locales
  # movies, and FFmpeg's own tools that check and decode the ones we write
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev ffmpeg
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
