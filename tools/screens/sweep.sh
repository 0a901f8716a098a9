#!/usr/bin/env bash
# Takes a picture of every screen and popup, as a new player and as a veteran, at three shapes of screen:
#   tools/screens/sweep.sh [BUILD] [OUT]    (build/ and /tmp/four-roads-screens by default)
# The pictures land in OUT/<opening>/<size>/<screen>.png.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
out=${2:-/tmp/four-roads-screens}
sizes=(1280x720 2400x1080 1600x1200)
for opening in graduate veteran; do
    for size in "${sizes[@]}"; do
        mkdir -p "$out/$opening/$size"
        printf 'include %s\ninclude %s\n' "$here/../../tests/journeys/lib/$opening.play" "$here/screens.play" \
            >"$out/$opening/script.play"
        (cd "$out/$opening/$size" && "$build/playtest" --size "$size" "$out/$opening/script.play" \
            >"$out/$opening/$size.log" 2>&1) || echo "$opening at $size stopped; see $out/$opening/$size.log"
    done
done
