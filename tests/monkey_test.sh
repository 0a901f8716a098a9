#!/usr/bin/env bash
# Random input from a new player, a graduate and a veteran, over several seeds: no crash, hang or handler error, no
# currency below zero, and the main screen can still be reached. The defaults take seconds; for a long run, e.g.
#   INPUTS=20000 SEEDS="$(seq 1 50)" PLAYTEST=build-sanitize/playtest FLAGS="--size 2400x1080" \
#   tests/monkey_test.sh build
set -uo pipefail
build=$(realpath "$1")
playtest=$(realpath "${PLAYTEST:-$build/playtest}")
inputs=${INPUTS:-400}
seeds=${SEEDS:-"1 2"}
openings=${OPENINGS:-"new_player graduate veteran"}
patience=${PATIENCE:-$((inputs / 10 + 120))}  # seconds, far beyond a healthy run
logs=${LOGS:-$(mktemp -d)}
cd "$(dirname "$0")/journeys" || exit 1

run() {
    local opening=$1 seed=$2 log=$logs/$1.$2.log
    printf 'include lib/%s.play\nmonkey %s\ninclude lib/unharmed.play\n' "$opening" "$inputs" |
        timeout -s KILL "$patience" "$playtest" ${FLAGS:-} --seed "$seed" - >"$log" 2>&1
    local status=$?
    if ((status == 0)); then echo "$opening $seed passed"
    elif ((status == 137)); then echo "$opening $seed HUNG"
    else echo "$opening $seed FAILED: $(head -n 1 "$log")"
    fi
}
export -f run
export playtest inputs patience logs

results=$(for seed in $seeds; do for opening in $openings; do echo "$opening $seed"; done; done |
    xargs -P "${JOBS:-3}" -n 2 bash -c 'run "$@"' _)
echo "$results"
! grep -qv ' passed$' <<<"$results"
