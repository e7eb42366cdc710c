#!/usr/bin/env bash
# Builds and runs the benchmarks (release build).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/tools/install-deps.sh"
cmake -S "$top" -B "$top/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_BENCH=ON >/dev/null
cmake --build "$top/build/bench"
for b in "$top"/build/bench/bench/zv_*_bench; do "$b"; done
