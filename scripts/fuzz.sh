#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each in turn, sharing SECONDS between
# them (default 60). Fails on any crash, hang, leak, sanitizer report or broken property.
# Corpora grow in build-fuzz/corpus/<target>, findings land in build-fuzz/findings/.
#   bash scripts/fuzz.sh          # about a minute in all, as CI runs it
#   bash scripts/fuzz.sh 28800    # eight hours
set -euo pipefail
cd "$(dirname "$0")/.."
total="${1:-60}"
bash scripts/setup.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DKVCLONE_FUZZ=ON > /dev/null
cmake --build build-fuzz -j "$(nproc)" --target fuzzers

targets=(fuzz/*.cpp)
each=$(( total / ${#targets[@]} ))
[ "$each" -ge 5 ] || each=5
mkdir -p build-fuzz/logs build-fuzz/findings
export UBSAN_OPTIONS="print_stacktrace=1"

status=0
for source in "${targets[@]}"; do
  name="$(basename "$source" .cpp)"
  program="build-fuzz/fuzz_$name"
  corpus="build-fuzz/corpus/$name"
  log="build-fuzz/logs/$name.log"
  "$program" --write-seeds="$corpus"
  flags=(-max_total_time="$each" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
         -artifact_prefix="build-fuzz/findings/$name-")
  [ -f "fuzz/$name.dict" ] && flags+=(-dict="fuzz/$name.dict")
  if timeout $(( each + 120 )) "$program" "${flags[@]}" "$corpus" > "$log" 2>&1; then
    echo "fuzz $name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log"), nothing found"
  else
    echo "fuzz $name: FAILED (log $log)"
    tail -n 60 "$log"
    status=1
  fi
done
exit "$status"
