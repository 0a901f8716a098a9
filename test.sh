#!/usr/bin/env bash
# Builds everything and runs every test. Arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")"
scripts/build.sh
ctest --test-dir build --parallel "$(nproc)" --output-on-failure --no-tests=error "$@"
