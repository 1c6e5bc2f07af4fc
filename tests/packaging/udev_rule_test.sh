#!/usr/bin/env bash
# The udev rule for the cloning cables: installed where udev reads the rules of packages, early
# enough for the seat's access (73-seat-late) and ModemManager (77-mm-*, 80-mm-candidate) to see
# what it sets, with every common cable chip given both, and each line written as udev reads one.
#   bash tests/packaging/udev_rule_test.sh BUILD_DIR
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "$*"; failures=$((failures + 1)); }

DESTDIR="$work" cmake --install "$build" --prefix /usr > "$work/install.log" ||
    { cat "$work/install.log"; exit 1; }
rules=$(ls "$work/usr/lib/udev/rules.d/"*.rules 2>/dev/null)
[[ $(wc -w <<<"$rules") -eq 1 ]] || { fail "not one rule installed: '$rules'"; exit 1; }
name=$(basename "$rules")
[[ $name < 73-seat-late.rules ]] || fail "$name comes after 73-seat-late.rules"

# Each chip as vendor:product.
for chip in 0403:6001 067b:2303 10c4:ea60 1a86:7523; do
    line=$(grep -F "ATTRS{idVendor}==\"${chip%:*}\", ATTRS{idProduct}==\"${chip#*:}\"" "$rules")
    [[ -n $line ]] || { fail "no line for $chip"; continue; }
    [[ $line == *'TAG+="uaccess"'* ]] || fail "$chip: no uaccess"
    [[ $line == *'ENV{ID_MM_DEVICE_IGNORE}="1"'* ]] || fail "$chip: ModemManager not told to ignore it"
done

# KEY or KEY{attribute}, an operator and a quoted value, the pairs separated by a comma and a
# space; a GOTO has its LABEL.
pair='[A-Z_]+(\{[A-Za-z_]+\})?(==|!=|=|\+=)"[^"]*"'
while IFS= read -r line; do
    [[ -z $line || $line == \#* ]] && continue
    [[ $line =~ ^$pair(,\ $pair)*$ ]] || fail "not a udev line: $line"
done <"$rules"
for label in $(sed -n 's/.*GOTO="\([^"]*\)".*/\1/p' "$rules" | sort -u); do
    grep -qx "LABEL=\"$label\"" "$rules" || fail "GOTO $label has no LABEL"
done

exit $((failures > 0))
