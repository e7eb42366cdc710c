#!/usr/bin/env bash
# Builds and runs the benchmarks (release build), each on one core, several
# times, with the minimum and median of the repetitions beside each run.
# The machine's load is printed before and after each program: on a shared
# machine the figures count the load too (the frame benchmarks time the
# thread's own CPU time, which leaves most of it out).
#
#   bash tools/bench.sh [filter] [repetitions] [core]
#
# filter: a regular expression over the programs' names (zv_*_bench), for
# example 'stage_frames|set_switch'; repetitions default to 3, the core
# to the last one.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
filter="${1:-.}"
repetitions="${2:-3}"
core="${3:-$(($(nproc) - 1))}"
bash "$top/tools/install-deps.sh"
cmake -S "$top" -B "$top/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_BENCH=ON >/dev/null
cmake --build "$top/build/bench"
for b in "$top"/build/bench/bench/zv_*_bench; do
  name="$(basename "$b")"
  if ! [[ "$name" =~ $filter ]]; then
    continue
  fi
  echo "== $name (core $core), load: $(cut -d' ' -f1-3 /proc/loadavg)"
  taskset -c "$core" "$b" --benchmark_repetitions="$repetitions" --benchmark_counters_tabular=true
  echo "== $name done, load: $(cut -d' ' -f1-3 /proc/loadavg)"
done
