#!/usr/bin/env bash
# Builds the two test builds and runs the whole test suite of each in one
# ctest run, after a brief run of each fuzz target:
#   build/test          Debug with AddressSanitizer and UndefinedBehaviorSanitizer
#   build/test-release  Release, built as the game ships; its tests are named
#                       release.<folder>.<test>
# Replays need the same results at every optimisation level, so both builds
# must pass.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/tools/install-deps.sh"
# Line tables are all the sanitizers need for their reports, and far cheaper
# to compile than full debug information; the game's own code at -O1 plays
# the long runs several times faster, the sanitizers checking all the same.
cmake -S "$top" -B "$top/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZV_TESTS=ON -DZV_SANITIZE=ON \
  -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DZV_GAME_OPTIONS=-O1 \
  -DZV_TEST_PREFIX= >/dev/null
cmake -S "$top" -B "$top/build/test-release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_TESTS=ON -DZV_SANITIZE=OFF \
  -DZV_TEST_PREFIX=release. >/dev/null
cmake --build "$top/build/test"
cmake --build "$top/build/test-release"
# Each fuzz target of the file readers, briefly (bounded runs, seconds).
bash "$top/tools/fuzz.sh" --brief
# One ctest run over both builds, so that one summary closes the output.
both="$top/build/test-both"
mkdir -p "$both"
printf 'subdirs("%s" "%s")\n' "$top/build/test" "$top/build/test-release" >"$both/CTestTestfile.cmake"
# Each build's autoplay tests leave their stage recordings and demo files
# here and play back or compare the other build's: a replay recorded by
# either build must play in step in both.
cross="$top/build/cross"
rm -rf "$cross"
mkdir -p "$cross"
ZV_CROSS_DIR="$cross" ctest --test-dir "$both" --output-on-failure -j "$(nproc)"
