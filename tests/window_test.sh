#!/usr/bin/env bash
# Starts the real game in a real window, and clicks and types from the title to a running stage.
set -euo pipefail
build=$1
[[ -n ${IN_XVFB:-} ]] || IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$build"
journeys=$(cd "$(dirname "$0")/journeys" && pwd)
work=$(mktemp -d)
trap 'kill $game 2>/dev/null || true; rm -rf "$work"' EXIT
game=

# playtest tells where the controls are, so that this test follows the layout.
declare -A place
locate() {
    local script=$1 path rest
    shift
    printf '%b\nwait 1\ndump\n' "$script" | "$build/playtest" - >"$work/dump"
    for path; do
        read -r _ corner size rest < <(grep -E "(^|/)$path [0-9]" "$work/dump" | tail -n 1)
        place[$path]="$((${corner%,*} + ${size%x*} / 2)) $((${corner#*,} + ${size#*x} / 2))"
    done
}
click() {
    xdotool mousemove ${place[$1]} click 1
    sleep 1
}
stored() {
    sqlite3 -readonly "$work/data/store.sqlite" "SELECT value FROM store WHERE key = '$1'" 2>/dev/null || true
}

# Nothing is saved before the first stage, so the opening can be followed only by its result.
lines() { sed -n "1,/$1/p" "$journeys/lib/new_player.play" | sed '$d'; }
locate "$(lines 'tap device_login')" device_login
locate "$(lines 'tap agreement')" agreement/terms agreement/privacy
locate "$(lines 'tap start_copy')" start_copy/yes
locate "$(lines '^tap start$')" start
locate "$(lines 'tap nickname')" nickname/confirm
main="include $journeys/lib/new_player.play\nwait 1"
locate "$main" formation
editor="$main\ntap formation\nwait 2"
locate "$editor" mercenaries/1 mercenary_spot trap_tab
locate "$editor\ndrag mercenaries/1 mercenary_spot\nwait 1\ntap trap_tab" finish

SDL_AUDIODRIVER=none "$build/four-roads" --data "$work/data" 2>"$work/log" &
game=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --pid $game)
xdotool windowfocus --sync "$window"
sleep 4
for control in device_login agreement/terms agreement/privacy; do click $control; done
sleep 3
click start_copy/yes
sleep 2
click start
sleep 1
xdotool type --delay 150 Tester
click nickname/confirm
sleep 2
click start
sleep 4
click formation
sleep 4
xdotool mousemove ${place[mercenaries/1]} mousedown 1 sleep 0.5 mousemove ${place[mercenary_spot]} sleep 1 mouseup 1 sleep 1
click trap_tab
click finish

for _ in {1..120}; do
    (($(stored s_NormalStage_1_VALUE)+0 >= 2)) && break
    sleep 1
done
cat "$work/log"
(($(stored s_NormalStage_1_VALUE)+0 >= 2)) || { echo "the first stage was not cleared"; exit 1; }
if grep -q "handler error" "$work/log"; then exit 1; fi
kill -TERM $game
wait $game
