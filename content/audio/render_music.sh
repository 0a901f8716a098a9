#!/usr/bin/env bash
# Renders an ABC score as a seamless loop.
# Usage: render_music.sh SOUNDFONT SCORE.abc OUTPUT.ogg

soundfont=$1 score=$2 output=$3
source "$(dirname "$0")/studio.sh"

readonly level=-24 ceiling=-2

# The loop's length in samples, from the metre, the tempo and the bar lines of the first voice.
loop=$(awk -F '[:/= ]' -v rate=$rate '
  /^M:/ { bar = $2 / $3 }
  /^Q:/ { per_minute = $2 / $3 * $4 }
  /^V:/ { voice = $2 }
  voice == 1 && !/^%/ { bars += gsub(/\|/, "") }
  END { printf "%.0f", bars * bar / per_minute * 60 * rate }' "$score")

perform "$score" "$scratch/take.wav"

# What rings on after the last bar is mixed into the first, where it is heard as the loop comes round.
sox "$scratch/take.wav" "$scratch/tail.wav" trim "${loop}s" fade h 0 -0 0.5
sox -m -v 1 "$scratch/take.wav" -v 1 "$scratch/tail.wav" "$scratch/loop.wav" trim 0 "${loop}s"

gain=$(gain_to "$scratch/loop.wav" lev $level $ceiling)
mkdir -p "$(dirname "$output")"
sox "$scratch/loop.wav" -C 3 "$output" gain "$gain"
