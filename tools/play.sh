#!/usr/bin/env bash
# Builds the game (release) with its generated assets and starts it.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/tools/install-deps.sh"
cmake -S "$top" -B "$top/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$top/build/release"
cd "$top/build/release/game"
exec ../src/zephyrvantel
