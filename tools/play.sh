#!/usr/bin/env bash
# Builds the game (release) with its generated assets and starts it;
# with --developer, the developer build (zephyrvantel-dev) instead.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/tools/install-deps.sh"
cmake -S "$top" -B "$top/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$top/build/release"
cd "$top/build/release/game"
if [ "${1:-}" = "--developer" ]; then
  exec ../src/zephyrvantel-dev
fi
exec ../src/zephyrvantel
