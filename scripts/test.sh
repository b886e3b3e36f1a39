#!/bin/sh
# Installs what is needed, builds with warnings as errors, and runs the whole test
# suite (with the layer and format checks).
set -e
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh -DYINGLOU_WERROR=ON
cd build
QT_QPA_PLATFORM=offscreen ctest -j2 --output-on-failure
# The core suite again with the store on a throwaway PostgreSQL cluster.
../scripts/test-postgresql.sh
