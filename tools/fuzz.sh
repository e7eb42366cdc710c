#!/usr/bin/env bash
# Fuzzes the file readers (archives, the unpacker, settings and progress
# files, stage timelines, replay files, BMP pictures, WAV and Ogg sounds)
# with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer, built
# by clang in build/fuzz.
#   tools/fuzz.sh            each target for 10 minutes; what it finds new is
#                            kept in build/fuzz/corpus/<target>
#   tools/fuzz.sh SECONDS    each target for that long
#   tools/fuzz.sh --brief    a bounded number of runs over the seed corpus in
#                            tests/fuzz/corpus (part of tools/test.sh)
# A failing input is written to build/fuzz/artifacts/.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZV_FUZZ_BUILD:-$top/build/fuzz}"   # another build folder by ZV_FUZZ_BUILD
mode="${1:-600}"

CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DZV_FUZZ=ON >/dev/null
cmake --build "$build" --target zv_fuzz_targets >/dev/null
mkdir -p "$build/artifacts"

declare -A brief_runs=([archive]=20000 [unpack]=50000 [settings]=2000 [timeline]=20000 [replay]=20000
                       [image]=4000 [sound]=2000)
# No picture the loader takes needs a block above 64 MiB: a larger one is a
# damaged header that got through.
declare -A target_args=([image]="-malloc_limit_mb=80")
# Leaks inside libraries that the game cannot free are suppressed by the
# library function's name, which needs the whole stack of the allocation.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$top/tests/fuzz/leak_suppressions.txt"
declare -A target_asan=([sound]="fast_unwind_on_malloc=0")
for source in "$top"/tests/fuzz/*_fuzz.cpp; do
  name="$(basename "$source" _fuzz.cpp)"
  log="$build/fuzz_$name.log"
  if [ "$mode" = "--brief" ]; then
    work="$(mktemp -d)"
    # A fixed seed keeps the test command repeatable.
    args=(-seed=1 -runs="${brief_runs[$name]:-10000}" -max_total_time=30 "$work" "$top/tests/fuzz/corpus/$name")
  else
    work="$build/corpus/$name"
    mkdir -p "$work"
    args=(-max_total_time="$mode" "$work" "$top/tests/fuzz/corpus/$name")
  fi
  read -r -a extra <<<"${target_args[$name]:-}"
  asan="${ASAN_OPTIONS:-}"
  [ -n "${target_asan[$name]:-}" ] && asan="${asan:+$asan:}${target_asan[$name]}"
  if ! ASAN_OPTIONS="$asan" "$build/tests/fuzz/zv_${name}_fuzz" -timeout=10 "${extra[@]}" -artifact_prefix="$build/artifacts/$name-" "${args[@]}" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz $name: FAILED, see $log and $build/artifacts"
    exit 1
  fi
  [ "$mode" = "--brief" ] && rm -rf "$work"
  echo "fuzz $name: $(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | tail -n 1 | sed 's/Done //; s/ second/ s/'), clean"
done
