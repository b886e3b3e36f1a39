#!/bin/sh
# Configures and builds the program, its tests and benchmarks into build/. Extra
# arguments go to CMake (scripts/test.sh passes -DYINGLOU_WERROR=ON).
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j2
