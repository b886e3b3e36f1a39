#!/bin/sh
# Installs every Debian package the build, the tests and the program need.
set -e
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y --no-install-recommends cmake g++ make ninja-build ccache clang-format pkg-config qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libsqlite3-dev qt6-charts-dev libqt6opengl6-dev libgl-dev qt6-translations-l10n libxlsxwriter-dev libexif-dev libssl-dev fonts-noto-cjk xvfb xauth x11-utils imagemagick poppler-utils unzip
