#!/usr/bin/env bash
# Makes a demo card in the camera's folder layout (once; an existing card is kept).
set -euo pipefail
card=${1:?usage: make-demo-card.sh CARD_FOLDER}
stamp="$card/.vizo-demo-card"
[[ -f "$stamp" ]] && exit 0
mkdir -p "$card/DCIM/NORMAL" "$card/DCIM/EVENT" "$card/DCIM/PARKING"
for i in 0 1 2 3 4; do
  touch "$card/DCIM/NORMAL/20260612_08$((10 + i))000_IF.mp4"
done
touch "$card/DCIM/EVENT/20260612_081230_EF.mp4" "$card/DCIM/EVENT/20260612_083015_EF.mp4"
touch "$card/DCIM/PARKING/20260612_190000_PF.mp4" "$card/DCIM/PARKING/20260612_193000_MF.mp4"
touch "$stamp"
