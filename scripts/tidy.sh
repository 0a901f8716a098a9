#!/usr/bin/env bash
# Runs clang-tidy over the given files and folders (src and tools by default). JOBS limits the processes.
set -euo pipefail
cd "$(dirname "$0")/.."
(($#)) || set -- src tools
find "$@" -name '*.cpp' -print0 | xargs -0 -P "${JOBS:-$(nproc)}" -I{} \
    clang-tidy --quiet {} -- -std=c++20 -Isrc -Itools -Itests -DCONTENT_FROM_BINARY='""' -DFOUR_ROADS_VERSION='""' \
    $(pkg-config --cflags cpp-httplib)
