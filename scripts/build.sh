#!/usr/bin/env bash
# Installs the packages that are missing, then builds the given targets (all by default) into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
for package in $(<scripts/packages.txt); do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
done
if ((${#missing[@]})); then
    echo "Installing ${missing[*]}"
    as_root=()
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake --preset default -DFOUR_ROADS_WERROR="${FOUR_ROADS_WERROR:-OFF}" --log-level=WARNING >/dev/null
cmake --build build --parallel "$(nproc)" --target "${@:-all}"
