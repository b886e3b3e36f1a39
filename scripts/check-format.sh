#!/bin/sh
# Fails when a C++ file of the project differs from what .clang-format makes of it.
#   check-format.sh [SOURCE_DIR]
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 1
if ! command -v clang-format >/dev/null 2>&1; then
    echo "clang-format is missing: run scripts/install-deps.sh"
    exit 1
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    files=$(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
    files=$(find src tests bench testdata -name '*.cpp' -o -name '*.h' 2>/dev/null)
fi
# shellcheck disable=SC2086 # one word per file
clang-format --dry-run --Werror $files || {
    echo "run clang-format -i on the files above"
    exit 1
}
echo "format: $(echo "$files" | wc -l) files as .clang-format writes them"
