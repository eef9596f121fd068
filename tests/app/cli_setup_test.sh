#!/bin/sh
# vizoviewer-cli setup read | normalize against the expected files of the device setup tests.
# Usage: cli_setup_test.sh CLI DATA_DIR
set -u
cli=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
check() { if ! "$@"; then echo "FAILED: $*"; fail=1; fi; }
exit_code() { "$@" >/dev/null 2>&1; echo $?; }

# normalize: either key set and the bare defaults give the byte-exact expected files
"$cli" setup normalize "$data/first_set.xml" "$work/first.xml"
check cmp "$work/first.xml" "$data/custom_expected.xml"
"$cli" setup normalize "$data/second_set.xml" "$work/second.xml"
check cmp "$work/second.xml" "$data/custom_expected.xml"
"$cli" setup normalize - - >"$work/defaults.xml"
check cmp "$work/defaults.xml" "$data/defaults_expected.xml"

# read: every item as key<TAB>value
mkdir "$work/card"
cp "$data/second_set.xml" "$work/card/setup.xml"
"$cli" setup read "$work/card" >"$work/read.txt"
check grep -qx "GMT	-05" "$work/read.txt"
check grep -qx "CarBatSafeVoltage	24.0" "$work/read.txt"
check grep -qx "Name	VZ-2 R&D" "$work/read.txt"
check test "$(wc -l <"$work/read.txt")" -eq 35

# a line end or tab in a value stays inside its line when read, and inside its value when
# written (no CR CR LF); values beyond the dialog's scales are written within them; an
# over-long model name is refused
printf '<setup><item id="Name" value="a&#13;&#10;b&#9;c"/><item id="SpeakerVol" value="-2147483648"/>
<item id="TempSafeValue" value="1e999"/><item id="LcdOffTime" value="-1"/></setup>' >"$work/card/setup.xml"
"$cli" setup read "$work/card" >"$work/read.txt"
check grep -qx 'Name	a\\r\\nb\\tc' "$work/read.txt"
check test "$(wc -l <"$work/read.txt")" -eq 35
"$cli" setup normalize "$work/card/setup.xml" "$work/held.xml"
check grep -q 'id="Name" value="a&#13;&#10;b&#9;c"' "$work/held.xml"
check test "$(grep -c "$(printf '\r\r')" "$work/held.xml")" -eq 0
check grep -q 'id="SpeakerVol" value="0"' "$work/held.xml"
check grep -q 'id="TempSafeValue" value="70"' "$work/held.xml"
check grep -q 'id="LcdOffTime" value="15"' "$work/held.xml"
head -c 1048576 /dev/zero | tr '\0' N | sed 's/^/<setup><item id="Name" value="/; s/$/"\/><\/setup>/' >"$work/card/setup.xml"
check test "$(exit_code "$cli" setup normalize "$work/card/setup.xml" "$work/long.xml")" -eq 1
check test ! -e "$work/long.xml"
check test "$(exit_code "$cli" setup normalize "$work/card/setup.xml" -)" -eq 1

# failures: missing folder or file and malformed XML are unreadable input (2), an unwritable
# output a failed operation (1), an empty file keeps the defaults (0)
check test "$(exit_code "$cli" setup read "$work/missing")" -eq 2
mkdir "$work/nofile"
check test "$(exit_code "$cli" setup read "$work/nofile")" -eq 2
printf '<setup><item id="GMT" value="+1"' >"$work/card/setup.xml"
check test "$(exit_code "$cli" setup read "$work/card")" -eq 2
check test "$(exit_code "$cli" setup normalize "$work/card/setup.xml" "$work/out.xml")" -eq 2
check test ! -e "$work/out.xml"
check test "$(exit_code "$cli" setup normalize - "$work/missing/out.xml")" -eq 1
: >"$work/card/setup.xml"
check test "$(exit_code "$cli" setup read "$work/card")" -eq 0

# reading never changes the file, not even a read-only mark
cp "$data/second_set.xml" "$work/card/setup.xml"
chmod 444 "$work/card/setup.xml"
"$cli" setup read "$work/card" >/dev/null
check test "$(stat -c %a "$work/card/setup.xml")" = 444

# a failed write leaves the old file whole and says so (nothing can be renamed over a folder)
mkdir -p "$work/taken/setup.xml"
check test "$(exit_code "$cli" setup normalize - "$work/taken/setup.xml")" -eq 1
check test -d "$work/taken/setup.xml"
check test "$(ls "$work/taken" | wc -l)" -eq 1

# nesting deeper than any settings file is malformed input, not a crash
awk 'BEGIN { for (i = 0; i < 70000; i++) printf "<a>"; for (i = 0; i < 70000; i++) printf "</a>" }' \
  >"$work/card/setup.xml"
check test "$(exit_code "$cli" setup read "$work/card")" -eq 2
check test "$(exit_code "$cli" setup normalize "$work/card/setup.xml" "$work/deep.xml")" -eq 2
exit $fail
