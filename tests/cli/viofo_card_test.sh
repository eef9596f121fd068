#!/bin/sh
# tools/make-viofo-card.sh makes a card the viewer reads as Viofo's: every front file paired
# with its rear file, the locked copy an event, the parking file a front-only recording, and
# the positions read from the front files.
# Usage: viofo_card_test.sh CLI RECGEN SCRIPT
set -u
cli=$1
export VIZO_RECGEN=$2
script=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
check() { if ! "$@"; then echo "FAILED: $*"; fail=1; fi; }

bash "$script" "$work/card" 2>/dev/null || { echo "FAILED: $script"; exit 1; }
"$cli" scan "$work/card" >"$work/scan.txt"
cat "$work/scan.txt"
check test "$(wc -l <"$work/scan.txt")" -eq 7
check test "$(grep -c "	novatek	both	" "$work/scan.txt")" -eq 6
check grep -q "^261215081612	1	DCIM/Movie/RO/	2026_1215_081612_0007F	MP4	novatek	both	2026-12-15 08:16:12	DCIM/Movie/RO/2026_1215_081612_0008R.MP4$" "$work/scan.txt"
check grep -q "^261215190000	2	DCIM/Movie/	2026_1215_190000_0013PF	MP4	novatek	front	2026-12-15 19:00:00	$" "$work/scan.txt"
# The front file has the drive; the rear file a picture only.
"$cli" track "$work/card/DCIM/Movie/2026_1215_081530_0003F.MP4" >"$work/track.txt"
check grep -q "has_positions	1" "$work/track.txt"
check test "$(wc -l <"$work/track.txt")" -gt 30
# A second run keeps the finished card.
before=$(ls -l --time-style=+%s.%N "$work/card/DCIM/Movie" | md5sum)
bash "$script" "$work/card"
check test "$before" = "$(ls -l --time-style=+%s.%N "$work/card/DCIM/Movie" | md5sum)"
exit $fail
