#!/usr/bin/env bash
# Builds the .deb, unpacks it into a clean folder and uses the programs from there as an
# installed system would: the version, the help files where the program looks for them, the
# desktop files, the udev rule, and one clone against the installed virtual radio.
#   bash scripts/ci_package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
work=$(mktemp -d)
sim=""
cleanup() {
    [ -n "$sim" ] && kill "$sim" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "ci_package: $*" >&2; exit 1; }

cmake --build "$build" -j "$(nproc)"
rm -f "$build"/kvclone_*.deb
(cd "$build" && cpack -G DEB > "$work/cpack.log") || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$build"/kvclone_*.deb)
echo "built $(basename "$deb")"
dpkg-deb -f "$deb" Depends

root="$work/root"
dpkg -x "$deb" "$root"
bin="$root/usr/bin"
export KVCLONE_INI="$work/kvclone.ini"

version=$(sed -n 's/^project(kvclone VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)
for program in kvclone kvclone-cli kvradio-sim; do
    got=$("$bin/$program" --version)
    [ "$got" = "$program $version" ] || fail "$program --version says '$got'"
    [ -s "$root/usr/share/man/man1/$program.1.gz" ] || fail "no manual page for $program"
done
echo "versions: $version"

# The program looks for its help beside its own resolved path.
app=$(dirname "$(realpath "$bin/kvclone")")
[ -s "$app/KVCLONE.hlp" ] || fail "no help file beside $app/kvclone"
desktop-file-validate "$root/usr/share/applications/kvclone.desktop"
xmllint --noout "$root/usr/share/mime/packages/kvclone.xml"
[ -s "$root/usr/share/icons/hicolor/scalable/apps/kvclone.svg" ] || fail "no scalable icon"
[ -s "$root/usr/share/icons/hicolor/48x48/apps/kvclone.png" ] || fail "no 48x48 icon"
bash -n "$root/usr/share/bash-completion/completions/kvclone-cli"
rule="$root/usr/lib/udev/rules.d/60-kvclone.rules"
grep -q 'TAG+="uaccess"' "$rule" && grep -q 'ENV{ID_MM_DEVICE_IGNORE}="1"' "$rule" ||
    fail "no udev rule for the cable chips in the package"

# One clone from the installed virtual radio with the installed console program.
"$bin/kvradio-sim" --quiet --once --fast --link "$work/tty" > "$work/sim.out" &
sim=$!
for _ in $(seq 200); do [ -s "$work/sim.out" ] && break; sleep 0.05; done
[ -s "$work/sim.out" ] || fail "the virtual radio did not start"
"$bin/kvclone-cli" read --port "$work/tty" "$work/read.kvf" 2> "$work/read.log" ||
    { cat "$work/read.log"; fail "the clone failed"; }
wait "$sim"
sim=""
[ "$(stat -c %s "$work/read.kvf")" -eq 10344 ] || fail "the radio file read is not a whole data set"
"$bin/kvclone-cli" info "$work/read.kvf" > /dev/null
echo "clone read from the installed files: ok"
