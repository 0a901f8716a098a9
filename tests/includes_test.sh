#!/usr/bin/env bash
# Includes point down the layers of the game; see scripts/includes.sh.
set -euo pipefail
exec "$(dirname "$0")/../scripts/includes.sh"
