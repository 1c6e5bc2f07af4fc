#!/bin/bash
# Clones both ways against kvradio-sim at the true 9600 bit/s pacing and prints, for each
# direction, the measured time over the wire time of every byte that crossed the line (11 bits a
# byte, the start sequence included). Target: at most 1.10.
#   bash bench/clone_speed.sh [BUILD_DIR]
set -euo pipefail
build=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KVCLONE_INI="$work/kvclone.ini"

# What crosses the line: 40 pings of 6 bytes, the model query (10) and its reply (50), the
# request (10), the stream (4851) and, after a write, the result (7).
read_bytes=$((40 * 6 + 10 + 50 + 10 + 4851))
write_bytes=$((read_bytes + 7))

"$build/kvclone-cli" new "$work/radio.kvf"

clone() {  # direction file
    "$build/kvradio-sim" --quiet --once --save --image "$work/radio.kvf" --link "$work/tty" \
        > "$work/sim.out" &
    local sim=$!
    while [ ! -s "$work/sim.out" ]; do sleep 0.05; done
    local start end
    start=$(date +%s.%N)
    "$build/kvclone-cli" "$1" --port "$work/tty" "$2" 2> "$work/$1.log" ||
        { cat "$work/$1.log"; exit 1; }
    end=$(date +%s.%N)
    wait "$sim"
    awk "BEGIN { print $end - $start }"
}

report() {  # direction seconds bytes
    local wire
    wire=$(awk "BEGIN { print $3 * 11 / 9600 }")
    printf '%-5s measured %.3f s, wire %.3f s (%d bytes), ratio %.3f\n' "$1" "$2" "$wire" "$3" \
        "$(awk "BEGIN { print $2 / $wire }")"
}

report read "$(clone read "$work/read.kvf")" "$read_bytes"
report write "$(clone write "$work/read.kvf")" "$write_bytes"
