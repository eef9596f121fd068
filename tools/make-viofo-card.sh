#!/usr/bin/env bash
# Makes a second demo card, of a Viofo-style two-camera camera: the front and rear pictures in
# files of their own (2026_1215_081500_0001F.MP4 and ..._0002R.MP4), positions and G values as
# freeGPS blocks in the front file, locked event copies in DCIM/Movie/RO and a parking
# recording of the front camera alone. Made once; a finished card is kept.
#   make-viofo-card.sh CARD_FOLDER
# The generator is build/tools/recgen/vizo-recgen, or $VIZO_RECGEN. A generator that cannot
# write freeGPS yet writes the positions as a text track in the front file.
set -euo pipefail
card=${1:?usage: make-viofo-card.sh CARD_FOLDER}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
recgen=${VIZO_RECGEN:-$root/build/tools/recgen/vizo-recgen}
stamp="$card/.vizo-viofo-card-v1"
[[ -f "$stamp" ]] && exit 0
[[ -x "$recgen" ]] || { echo "make-viofo-card.sh: $recgen is missing (build first)" >&2; exit 1; }

family=()
if "$recgen" --help 2>/dev/null | grep -q -- '--family'; then
  family=(--family novatek)
else
  echo "make-viofo-card.sh: $recgen writes no freeGPS yet; the front files get a text track" >&2
fi

mkdir -p "$card/DCIM/Movie/RO"
day=2026_1215
number=0
echo "Making the Viofo demo card in $card ..." >&2

# Sets $file to the next name of the camera's counter: folder, time (hhmmss), suffix (F, R,
# PF ...). Each lens's file takes a number of its own.
next() {
  number=$((number + 1))
  file=$(printf '%s/%s_%s_%04d%s.MP4' "$1" "$day" "$2" "$number" "$3")
}

# One front file; prints where its drive ends ("LAT LON HEADING").
front() {  # path seconds lat lon heading speed_from speed_to time [recgen options...]
  local path=$1 seconds=$2 lat=$3 lon=$4 heading=$5 from=$6 to=$7 time=$8
  shift 8
  "$recgen" "$card/$path" "${family[@]}" -d "$seconds" -v 640x360@15 -a aac --lat "$lat" --lon "$lon" \
    --heading "$heading" --speed-from "$from" --speed-to "$to" --start "${day/_/}$time" \
    --seed "$((10#$time))" --print-end "$@"
}

# One rear file: a picture alone, no sound, no records, as the rear lens writes it.
rear() {  # path seconds
  "$recgen" "$card/$1" -d "$2" -v 320x240@15 -a none --no-records --pattern smptebars
}

lat=52.3702157 lon=4.8951679 heading=110
speeds=(0 40 65 85 50 0)
times=(081500 081530 081600 081630 081700)
for i in "${!times[@]}"; do
  t=${times[$i]}
  next DCIM/Movie "$t" F
  read -r lat lon heading < <(front "$file" 30 "$lat" "$lon" "$heading" "${speeds[$i]}" "${speeds[$((i + 1))]}" "$t")
  next DCIM/Movie "$t" R
  rear "$file" 30
  # A hard brake in the third stretch: the camera keeps a locked copy of the moment.
  if [[ $i -eq 2 ]]; then
    next DCIM/Movie/RO 081612 F
    front "$file" 20 "$lat" "$lon" "$heading" 85 30 081612 -g 6 7 >/dev/null
    next DCIM/Movie/RO 081612 R
    rear "$file" 20
  fi
done
# Parking: the front lens alone.
next DCIM/Movie 190000 PF
front "$file" 20 "$lat" "$lon" "$heading" 0 0 190000 -g 9 >/dev/null
touch "$stamp"
