#!/usr/bin/env bash
# Makes a demo card in the camera's folder layout: a morning drive in normal recordings,
# event recordings with G spikes and two parking recordings, each with front and rear
# video, sound and the GPS and G-sensor records. Made once; a finished card is kept.
#   make-demo-card.sh CARD_FOLDER
# The generator is build/tools/recgen/vizo-recgen, or $VIZO_RECGEN.
set -euo pipefail
card=${1:?usage: make-demo-card.sh CARD_FOLDER}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
recgen=${VIZO_RECGEN:-$root/build/tools/recgen/vizo-recgen}
stamp="$card/.vizo-demo-card-v2"
[[ -f "$stamp" ]] && exit 0
[[ -x "$recgen" ]] || { echo "make-demo-card.sh: $recgen is missing (build first)" >&2; exit 1; }

mkdir -p "$card/DCIM/NORMAL" "$card/DCIM/EVENT" "$card/DCIM/PARKING"
day=20261215
video=(-v 640x360@15 320x240@15 -a aac)
echo "Making the demo card in $card ..." >&2

# One recording; prints where its drive ends ("LAT LON HEADING").
record() {  # folder name seconds lat lon heading speed_from speed_to [recgen options...]
  local folder=$1 name=$2 seconds=$3 lat=$4 lon=$5 heading=$6 from=$7 to=$8
  shift 8
  "$recgen" "$card/DCIM/$folder/$name" -d "$seconds" "${video[@]}" --lat "$lat" --lon "$lon" \
    --heading "$heading" --speed-from "$from" --speed-to "$to" --start "$day${name:9:6}" \
    --seed "$((10#${name:9:6}))" --print-end "$@"
}

lat=37.5016902 lon=126.789332 heading=60
speeds=(0 35 62 80 74 45 58 90 30)
times=(081500 081530 081600 081630 081700 081730 081800 081830 081900)
events=(081612 081747 081838 081905)
for i in "${!times[@]}"; do
  t=${times[$i]}
  from=${speeds[$i]}
  to=${speeds[$(((i + 1) % ${#speeds[@]}))]}
  [[ $i -eq $((${#times[@]} - 1)) ]] && to=0
  # An event recording starts inside this stretch of the drive.
  for e in "${events[@]}"; do
    if [[ "$e" > "$t" || "$e" == "$t" ]] && [[ $i -eq $((${#times[@]} - 1)) || "$e" < "${times[$((i + 1))]}" ]]; then
      record EVENT "${day}_${e}_EF.mp4" 20 "$lat" "$lon" "$heading" "$from" "$to" -g 6 7 12 >/dev/null
    fi
  done
  read -r lat lon heading < <(record NORMAL "${day}_${t}_IF.mp4" 30 "$lat" "$lon" "$heading" "$from" "$to")
done
record PARKING "${day}_190000_PF.mp4" 20 "$lat" "$lon" "$heading" 0 0 -g 9 >/dev/null
record PARKING "${day}_193000_MF.mp4" 20 "$lat" "$lon" "$heading" 0 0 >/dev/null
touch "$stamp"
