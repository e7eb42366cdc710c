#!/usr/bin/env bash
# Builds the test build (AddressSanitizer, UndefinedBehaviorSanitizer) and
# runs the whole test suite, after a brief run of each fuzz target.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/tools/install-deps.sh"
cmake -S "$top" -B "$top/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZV_TESTS=ON -DZV_SANITIZE=ON >/dev/null
cmake --build "$top/build/test"
# Each fuzz target of the file readers, briefly (bounded runs, seconds).
bash "$top/tools/fuzz.sh" --brief
ctest --test-dir "$top/build/test" --output-on-failure -j "$(nproc)"
