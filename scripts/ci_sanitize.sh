#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (clang) in build-asan/
# and runs every test, leak checking on. Fails when a test fails and on any sanitizer report,
# also one from a program a test starts (kvclone, kvclone-cli, kvradio-sim): every report goes
# to a file of its own and is printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build-asan -DCMAKE_CXX_COMPILER=clang++ -DKVCLONE_SANITIZE=ON

reports="$PWD/build-asan/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="detect_leaks=1:log_path=$reports/report:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:log_path=$reports/report"
export QT_QPA_PLATFORM=offscreen

status=0
ctest --test-dir build-asan --output-on-failure -j "$(nproc)" || status=1
for report in "$reports"/*; do
  [ -e "$report" ] || continue
  echo "=== sanitizer report $(basename "$report")"
  cat "$report"
  status=1
done
[ "$status" -eq 0 ] && echo "sanitizers: every test passed, no report"
exit "$status"
