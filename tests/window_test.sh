#!/usr/bin/env bash
# Starts the real game in a real window, and clicks and types from the title to a running stage.
set -euo pipefail
build=$1
[[ -n ${IN_XVFB:-} ]] || IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$build"
journeys=$(cd "$(dirname "$0")/journeys" && pwd)
work=$(mktemp -d)
trap 'kill $game 2>/dev/null || true; rm -rf "$work"' EXIT
game=

# playtest tells where the controls are and how each looks just before it is used, so that this test follows the
# layout, and waits until the window shows a control before it clicks, however slow the machine.
window_look="$(dirname "$0")/support/window_look.py"
declare -A place area
# Each argument is a control's path, or PATH="TEXT" to wait for that text before clicking the control.
locate() {
    local script=$1 path text line corner size rest cuts=()
    shift
    printf '%b\nwait 1\ndump\nshot %s\n' "$script" "$work/moment.png" | "$build/playtest" - >"$work/dump"
    for path; do
        text=${path#*=}
        path=${path%%=*}
        read -r _ corner size rest < <(grep -E "(^|/)$path [0-9]" "$work/dump" | tail -n 1)
        place[$path]="$((${corner%,*} + ${size%x*} / 2)) $((${corner#*,} + ${size#*x} / 2))"
        if [[ $text != "$path" ]]; then
            line=$(grep -F "\"$text\"" "$work/dump" | tail -n 1)
            read -r corner size rest <<<"${line##*\" }"
        fi
        area[$path]="$corner,${size/x/,}"
        cuts+=("${path//\//_}=${area[$path]}")
    done
    python3 "$window_look" cut "$work/moment.png" "$work" "${cuts[@]}"
}
# await PATH, or gone PATH: until the control is shown, or no longer shown. A minute is plenty.
await() { look await "$1"; }
gone() { look gone "$1"; }
look() {
    python3 "$window_look" "$1" "$work/${2//\//_}" "${area[$2]}" 60 || { cat "$work/log"; exit 1; }
}
press() {
    xdotool mousemove ${place[$1]} click 1
}
click() {
    await "$1"
    press "$1"
}
stored() {
    sqlite3 -readonly "$work/data/store.sqlite" "SELECT value FROM store WHERE key = '$1'" 2>/dev/null || true
}

# Nothing is saved before the first stage, so the opening can be followed only by its result.
lines() { sed -n "1,/$1/p" "$journeys/lib/new_player.play" | sed '$d'; }
locate "$(lines 'tap device_login')" device_login
locate "$(lines 'tap agreement')" agreement/terms agreement/privacy
locate "$(lines 'tap start_copy')" start_copy/yes
locate "$(lines '^tap start$')" start="화면을 눌러 시작"
locate "$(lines '^type')" nickname/confirm
main="include $journeys/lib/new_player.play\nwait 1"
locate "$main" formation
editor="$main\ntap formation\nwait 2"
locate "$editor" mercenaries/1 mercenary_spot
locate "$editor\ndrag mercenaries/1 mercenary_spot\nwait 1" trap_tab
locate "$editor\ndrag mercenaries/1 mercenary_spot\nwait 1\ntap trap_tab" finish

SDL_AUDIODRIVER=none "$build/four-roads" --data "$work/data" 2>"$work/log" &
game=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --pid $game)
xdotool windowfocus --sync "$window"
for control in device_login agreement/terms agreement/privacy start_copy/yes start; do click $control; done
await nickname/confirm
xdotool type --delay 150 Tester
press nickname/confirm
gone nickname/confirm
for control in start formation; do click $control; done
await mercenaries/1
await mercenary_spot
xdotool mousemove ${place[mercenaries/1]} mousedown 1 sleep 0.5 mousemove ${place[mercenary_spot]} sleep 1 mouseup 1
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
