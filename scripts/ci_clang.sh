#!/usr/bin/env bash
# Builds everything with clang in build-clang/ and runs every test there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build-clang -DCMAKE_CXX_COMPILER=clang++
ctest --test-dir build-clang --output-on-failure -j "$(nproc)"
