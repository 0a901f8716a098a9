#!/usr/bin/env bash
# Builds the game and starts it. Arguments go to the game.
set -euo pipefail
root=$(dirname "$0")
"$root/scripts/build.sh" four-roads_program audio
exec "$root/build/four-roads" "$@"
