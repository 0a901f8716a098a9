# What the music and effect renderers share. The including script sets `soundfont`.

set -euo pipefail
export LC_ALL=C
export SOX_OPTS="-R -V1" # the same noise and dither in every build; errors only

readonly rate=44100
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# perform SCORE WAV: plays an ABC score. Any complaint about the score is an error.
perform() {
  local remarks
  remarks=$(abc2midi "$1" -o "$scratch/score.mid")
  if [[ $remarks == *Error* || $remarks == *Warning* ]]; then
    echo "$1: $remarks" >&2
    return 1
  fi
  fluidsynth -niq -f /dev/null -r $rate -g 0.4 -C 0 -O float -T wav -F "$2" \
    -o synth.dynamic-sample-loading=1 -o synth.lock-memory=0 \
    -o synth.reverb.room-size=0.6 -o synth.reverb.damp=0.4 -o synth.reverb.level=0.7 \
    "$soundfont" "$scratch/score.mid"
}

# gain_to WAV MEASURE LEVEL CEILING: prints the gain that brings the RMS level ("lev" for the whole
# sound, "Pk" for its loudest moment) to LEVEL dB, or less if the peak would pass CEILING dB.
# The padding is there because `stats` overlooks a loud moment in the first quarter second.
gain_to() {
  sox "$1" -n pad 0.3 stats 2>&1 | awk -v measure="$2" -v level="$3" -v ceiling="$4" '
    /^Pk lev dB/ { room = ceiling - $4 }
    $1 == "RMS" && $2 == measure { gain = level - $4 }
    END { print (gain < room ? gain : room) }'
}
