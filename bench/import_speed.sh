#!/bin/bash
# Imports a generated repeater file of 100,000 lines with kvclone-cli import (read, list every
# line, place the first 150) on one core, and prints the best of five runs over the target of
# 0.5 s. Target: a ratio of at most 1.00.
#   bash bench/import_speed.sh [BUILD_DIR]
set -euo pipefail
build=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KVCLONE_INI="$work/kvclone.ini"
lines=100000
target=0.5

"$build/kvclone-cli" new "$work/radio.kvf"
awk -v n="$lines" 'BEGIN {
    print "Output Frequency,Input Frequency,CTCSS Tones,Call Sign,Location"
    for (i = 0; i < n; i++) {
        rx = 145000 + 5 * (i % 400); off = (i % 3 == 0) ? -600 : 600
        if (i % 4 == 0) { rx = 442000 + 5 * (i % 1600); off = 5000 }
        printf "%d.%03d,%d.%03d,%.1f,W%dABC,\"Town %d, State\"\r\n", rx / 1000, rx % 1000,
            (rx + off) / 1000, (rx + off) % 1000, 67 + (i % 50), i % 10, i
    }
}' > "$work/repeaters.rd"

best=
for run in 1 2 3 4 5; do
    start=$(date +%s.%N)
    taskset -c 0 "$build/kvclone-cli" import "$work/radio.kvf" "$work/repeaters.rd" --headers \
        --lines 1-150 --start 1 --overwrite --out "$work/out.kvf" > "$work/listed.txt"
    end=$(date +%s.%N)
    seconds=$(awk "BEGIN { print $end - $start }")
    best=$(awk -v a="$seconds" -v b="${best:-$seconds}" 'BEGIN { print (a < b) ? a : b }')
done
listed=$(wc -l < "$work/listed.txt")
[ "$listed" -eq "$lines" ] || { echo "listed $listed of $lines lines"; exit 1; }
printf 'import of %d lines: best %.3f s of 5 runs, target %.1f s, ratio %.2f\n' "$lines" "$best" \
    "$target" "$(awk "BEGIN { print $best / $target }")"
