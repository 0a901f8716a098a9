#!/usr/bin/env bash
# Runs clang-tidy over the given files and folders (src and tools by default). JOBS limits the processes.
# The build compiles every source with one precompiled header; clang-tidy is given the same headers, from the list
# in CMakeLists.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
(($#)) || set -- src tools
precompiled=$(mktemp --suffix .h)
trap 'rm -f "$precompiled"' EXIT
sed -n '/^target_precompile_headers(precompiled/,/)$/p' CMakeLists.txt | grep -o '<[^>]*>' | sed 's/^/#include /' \
    >"$precompiled"
find "$@" -name '*.cpp' -print0 | xargs -0 -P "${JOBS:-$(nproc)}" -I{} \
    clang-tidy --quiet {} -- -std=c++20 -Isrc -Itools -Itests -include "$precompiled" \
    -DCONTENT_FROM_BINARY='""' -DFOUR_ROADS_VERSION='""' -DBOOST_BEAST_USE_STD_STRING_VIEW
