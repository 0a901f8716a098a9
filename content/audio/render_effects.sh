#!/usr/bin/env bash
# Renders every recipe of a book of effects; README.md describes the notation.
# Usage: render_effects.sh SOUNDFONT BOOK.sfx OUTPUT_DIR

soundfont=$1 book=$2 output=$3
source "$(dirname "$0")/studio.sh"

readonly ceiling=-3
readonly float=(-e floating-point -b 32)

# Each voice writes the file $layer. Words after its own arguments are further sox effects.

synthesise() { sox -r $rate -c 1 -n "${float[@]}" "$layer" "$@" "${placement[@]}"; }
struck() { envelope=(fade t 0.003 fade t 0 "$1" "$1" fade t 0 "$1" "$1" gain -12); }
swelling() { envelope=(fade h "$1" fade h 0 "$1" "$1" gain -12); }

voice_tone() { # SECONDS WAVE PITCH
  struck "$1"
  synthesise synth "$1" "$2" "$3" "${envelope[@]}" lowpass 6000 "${@:4}"
}

voice_swell() { # SECONDS WAVE PITCH
  swelling "$1"
  synthesise synth "$1" "$2" "$3" "${envelope[@]}" lowpass 5000 "${@:4}"
}

voice_burst() { # SECONDS CUTOFF
  struck "$1"
  synthesise synth "$1" whitenoise "${envelope[@]}" lowpass "$2" highpass 50 "${@:3}"
}

voice_whoosh() { # SECONDS WIDTH PITCH
  swelling "$1"
  synthesise synth "$1" whitenoise gain -6 lowpass "$2" synth "$1" sine fmod "$3" "${envelope[@]}" "${@:4}"
}

voice_metal() { # SECONDS HERTZ: the overtones of a struck bar
  struck "$1"
  synthesise synth "$1" sine $(($2 * 407 / 100)) synth "$1" sine mix $(($2 * 276 / 100)) \
    synth "$1" sine mix $(($2 * 151 / 100)) synth "$1" sine mix "$2" "${envelope[@]}" "${@:3}"
}

voice_notes() { # SECONDS PROGRAM TEMPO ABC...
  printf 'X:1\nM:none\nL:1/16\nQ:1/4=%s\nK:C\n%%%%MIDI program %s\n%s\n' "$3" "$2" "${*:4}" >"$scratch/phrase.abc"
  perform "$scratch/phrase.abc" "$scratch/phrase.wav"
  sox "$scratch/phrase.wav" "$layer" remix - fade q 0 "$1" "$1" "${placement[@]}"
}

mix_down() {
  [[ -n $name ]] || return 0
  local combine=()
  ((count > 1)) && combine=(-m)
  sox "${combine[@]}" "${layers[@]}" "$scratch/mix.wav" highpass 35 \
    reverse silence 1 1 -72d fade h 0.015 reverse fade h 0.002
  sox -D "$scratch/mix.wav" -b 16 -e signed-integer "$output/$name.wav" \
    gain "$(gain_to "$scratch/mix.wav" Pk "$level" $ceiling)"
}

mkdir -p "$output"
name=
while read -ra words <&3; do
  case ${words[0]:-#} in
    \#*) ;;
    [A-Z]*)
      mix_down
      name=${words[0]} level=${words[1]} layers=() count=0
      ;;
    *)
      layer=$scratch/layer$((++count)).wav
      placement=(gain -n -12 gain "${words[1]}" pad "${words[0]}")
      "voice_${words[2]}" "${words[@]:3}"
      layers+=(-v 1 "$layer")
      ;;
  esac
done 3<"$book"
mix_down
