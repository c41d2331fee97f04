#!/bin/sh
# Plays the shipped game headless for HOURS of game time (default 10) with random
# input and prints resident memory and frame time at the start, every game hour
# and the end. Not part of `make test`.
#   tools/soak/soak.sh [HOURS] [SEED]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD:-$root/build/release}
cmake --build "$build" --target game_soak -j "${JOBS:-5}" >/dev/null
exec "$build/bench/game_soak" "${1:-10}" "$root/scenes" "${2:-1}"
