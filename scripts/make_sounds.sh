#!/usr/bin/env bash
# Makes every sound of the game from synthesis with sox and writes them as OGG Vorbis into
# data/Audio/. The sounds are committed; building and playing never need sox.
#   scripts/make_sounds.sh [output folder]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/data/Audio}"

if ! command -v sox >/dev/null 2>&1 || ! sox -h 2>/dev/null | grep -q ' vorbis'; then
  echo "Installing sox with its OGG Vorbis support"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends sox libsox-fmt-base
fi

mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

rate=44100
# Every effect: mono, with a short fade in and out so it starts and ends at silence.
effect() {  # effect NAME SOURCE.wav
  sox "$2" -r "$rate" -c 1 -C 3 "$out/$1.ogg" fade q 0.003 -0 0.02 norm -3
  echo "  $1.ogg"
}
tone() {  # tone FILE SECONDS SYNTH-ARGS... : one synthesized mono piece
  local file="$1" seconds="$2"
  shift 2
  sox -n -r "$rate" -c 1 "$work/$file" synth "$seconds" "$@"
}

echo "Effects into $out"

# A crisp, short click: a high plucked tick over a tiny body.
tone click_hi.wav 0.05 pluck 2400
tone click_lo.wav 0.05 sine 900 fade q 0 0.05 0.045
sox -m "$work/click_hi.wav" "$work/click_lo.wav" "$work/ui_button_click.wav" fade q 0 0.05 0.04
effect ui_button_click "$work/ui_button_click.wav"

# Victory: a rising major arpeggio ending on a held chord.
notes=(523.25 659.25 783.99)
parts=()
for i in "${!notes[@]}"; do
  tone "win_$i.wav" 0.16 triangle "${notes[$i]}" fade q 0.005 0.16 0.06
  parts+=("$work/win_$i.wav")
done
sox -n -r "$rate" -c 3 "$work/win_chord3.wav" synth 1.1 triangle 523.25 triangle 659.25 triangle 1046.5
sox "$work/win_chord3.wav" -c 1 "$work/win_chord.wav" remix 1-3 fade q 0.01 1.1 0.7
sox "${parts[@]}" "$work/win_chord.wav" "$work/win_raw.wav"
sox "$work/win_raw.wav" "$work/win.wav" gain -4 reverb 40 50 60
effect win "$work/win.wav"

# Defeat: a low drone sliding down, darkened and slowly wavering.
sox -n -r "$rate" -c 2 "$work/loose2.wav" synth 1.8 sawtooth 196-98 sine 147-73.5
sox "$work/loose2.wav" -c 1 "$work/loose_mix.wav" remix 1-2 lowpass 700 tremolo 5 40 fade q 0.05 1.8 0.9
effect loose "$work/loose_mix.wav"

# Main-menu swipe: filtered noise rushing past with a rising whistle under it.
tone swipe_noise.wav 0.32 pinknoise highpass 600 lowpass 5000
tone swipe_tone.wav 0.32 sine 400-1400 vol 0.25
sox -m "$work/swipe_noise.wav" "$work/swipe_tone.wav" "$work/swipe.wav" fade h 0.12 0.32 0.18
effect mm_screen_swipe "$work/swipe.wav"

# Technology tree: a light double tick when an upgrade is picked...
tone up_a.wav 0.04 sine 1320 fade q 0 0.04 0.035
tone up_b.wav 0.05 sine 1760 fade q 0 0.05 0.045
sox "$work/up_a.wav" "$work/up_b.wav" "$work/upgrade_click.wav" pad 0 0.02
effect upgrade_click "$work/upgrade_click.wav"

# ... and a two-step chime when it is bought.
tone buy_a.wav 0.14 sine 659.25 fade q 0.004 0.14 0.08
sox -n -r "$rate" -c 2 "$work/buy_b2.wav" synth 0.45 sine 987.77 sine 1318.5
sox "$work/buy_b2.wav" -c 1 "$work/buy_b.wav" remix 1-2 fade q 0.004 0.45 0.35
sox "$work/buy_a.wav" "$work/buy_b.wav" "$work/upgrade_buy_raw.wav"
sox "$work/upgrade_buy_raw.wav" "$work/upgrade_buy.wav" reverb 30
effect upgrade_buy "$work/upgrade_buy.wav"

# Choosing a level: a soft upward blip.
tone lvl_select.wav 0.22 sine 523.25-783.99 fade q 0.005 0.22 0.12
effect lvl_select "$work/lvl_select.wav"

# A node changing owner: a short falling zap.
tone retake.wav 0.3 square 880-330 lowpass 2200 fade q 0.002 0.3 0.22
effect node_reatake "$work/retake.wav"

# Selecting a node: a muted tap.
tone node_click.wav 0.06 pluck 1400 lowpass 3000
effect node_click "$work/node_click.wav"

# A mode bought in battle: a bright two-note sparkle.
tone gbuy_a.wav 0.1 triangle 1046.5 fade q 0.003 0.1 0.06
tone gbuy_b.wav 0.25 triangle 1567.98 fade q 0.003 0.25 0.2
sox "$work/gbuy_a.wav" "$work/gbuy_b.wav" "$work/game_upgrade_buy.wav"
effect game_upgrade_buy "$work/game_upgrade_buy.wav"

echo "Ambient loops into $out"
# A pad that loops without a seam: every partial is a whole number of hertz and every
# tremolo a whole number of rounds in the loop, so the end meets the start exactly. The echo
# tail is made periodic too: three rounds are rendered and the middle one is kept.
loop_seconds=24
ambient() {  # ambient NAME LOWPASS HZ... (an even number of partials: left, right, left, ...)
  local name="$1" cutoff="$2"
  shift 2
  local count=$# args=() left=() right=() i=0
  for hz in "$@"; do
    args+=(sine "$hz")
    i=$((i + 1))
    if ((i % 2)); then left+=("$i"); else right+=("$i"); fi
  done
  local lmix rmix
  lmix="$(IFS=,; echo "${left[*]}")"
  rmix="$(IFS=,; echo "${right[*]}")"
  sox -n -r "$rate" -c "$count" "$work/$name-parts.wav" synth "$((loop_seconds * 3))" "${args[@]}"
  sox "$work/$name-parts.wav" -c 2 "$work/$name-pad.wav" remix "$lmix" "$rmix" \
    tremolo 0.125 35 lowpass "$cutoff" reverb 60 50 80
  sox "$work/$name-pad.wav" "$work/$name-loop.wav" trim "$loop_seconds" "$loop_seconds" norm -14
  sox "$work/$name-loop.wav" -r "$rate" -C 1 "$out/$name.ogg"
  echo "  $name.ogg"
}
# The menu: a calm, open chord on A.
ambient ambient_menu 1400 110 165 220 277 330 440
# The battle: lower and tenser, a minor chord with a slow beat between close partials.
ambient ambient_battle 900 73 74 110 146 175 220

du -ch "$out"/*.ogg | tail -1
