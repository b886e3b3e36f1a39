#!/bin/sh
# Builds the program's Debian package:  scripts/package.sh [BUILD_DIR [CMAKE ARGS...]]
# Configures BUILD_DIR (default build-package) for the program alone, builds it
# and writes yinglou_<version>_<arch>.deb there. Install it with
#   dpkg -i yinglou_*.deb; apt-get install -f
set -e
cd "$(dirname "$0")/.."
dir=${1:-build-package}
[ $# -gt 0 ] && shift
# The same build type as scripts/build.sh, so the shared compiler cache serves both;
# the package's program is stripped of its debugging information.
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DYINGLOU_TESTS=OFF "$@" >/dev/null
cmake --build "$dir" -j2
(cd "$dir" && cpack -G DEB)
ls "$dir"/yinglou_*.deb
