#!/bin/sh
# Installs every Debian package the build, the tests and the program need.
set -e
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
export DEBIAN_FRONTEND=noninteractive
# One package a line, so changes to the list merge cleanly.
PACKAGES="
cmake
g++
make
ninja-build
ccache
clang-format
pkg-config
qt6-base-dev
qt6-base-dev-tools
libqt6sql6-sqlite
libqt6sql6-psql
postgresql
libsqlite3-dev
qt6-charts-dev
libqt6opengl6-dev
libgl-dev
qt6-translations-l10n
libxlsxwriter-dev
libzip-dev
libexif-dev
libjpeg-dev
libssl-dev
libicu-dev
fonts-noto-cjk
fonts-wqy-microhei
python3-ephem
python3-lunardate
xvfb
xauth
x11-utils
imagemagick
desktop-file-utils
librsvg2-bin
poppler-utils
unzip
"
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y --no-install-recommends $PACKAGES
