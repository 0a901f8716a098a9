#!/usr/bin/env bash
# Checks that includes point down: app -> scenes -> components -> model and kit -> engine. Across subsystems a
# header includes only model/ headers, and the backend includes no game folder (the game may include the backend:
# it hosts it in-process). Only the engine's host, graphics and audio see SDL. Prints each include that breaks this
# and exits 1 if there is any.
set -euo pipefail
cd "$(dirname "$0")/.."
sdl=$(grep -rn '^#include <SDL' src | grep -v '^src/engine/\(host\|gfx\|audio\)/' | sed 's/$/: only the host, graphics and audio see SDL/' || true)
[[ -z $sdl ]] || { echo "$sdl"; exit 1; }
find src \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z | xargs -0 grep -Hn '^#include "' | awk '
function layer(path, parts, n) {
    n = split(path, parts, "/")
    folder = parts[1]
    if (folder == "engine" || folder == "kit" || folder == "app" || folder == "backend") return folder
    if (n > 2 && parts[2] == "model") return "model"
    if (n > 2 && parts[2] == "scenes") return "scenes"
    return "component"
}
BEGIN {
    # The hero and the mercenaries are kinds of the units and pieces of a battle.
    allowed["units/hero.h:stage/battle.h"] = 1
    allowed["units/mercenary.h:stage/entity.h"] = 1
    # The growth screens click as they open and close their panels.
    allowed["growth/growth_screen.h:frame/sound.h"] = 1
    rank["engine"] = 0; rank["kit"] = 1; rank["model"] = 1; rank["component"] = 2; rank["scenes"] = 3; rank["app"] = 4
}
{
    split($0, field, ":")
    file = substr(field[1], 5)
    target = $0
    sub(/^[^"]*"/, "", target)
    sub(/".*$/, "", target)
    if (target !~ /\//) next
    from = layer(file); from_folder = folder
    to = layer(target); to_folder = folder
    header = file ~ /\.h$/
    why = ""
    if (file ":" target in allowed) next
    if (from == "backend" || to == "backend") {
        if (from == "backend" && to != "backend" && to != "engine") why = "the backend includes no game folder"
    } else if (rank[to] > rank[from] || (rank[to] == rank[from] && to != from)) {
        why = from " includes " to
    } else if (from_folder != to_folder && to != "model" && to != "kit" && to != "engine" && header) {
        why = "a header includes another subsystem only through model/"
    }
    if (why != "") { print field[1] ":" field[2] ": " target ": " why; bad = 1 }
}
END { exit bad }
'
