#!/bin/sh
# Kills processes writing one settings file at random moments, KILLS times
# (default 1000), and checks that no confirmed write was lost and that the file
# always reads. Not part of `make test`: it takes a minute or two.
#   tools/soak/kill_test.sh [KILLS]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD:-$root/build/release}
cmake --build "$build" --target settings_kill_test -j "${JOBS:-5}" >/dev/null
exec "$build/bench/settings_kill_test" "${1:-1000}" "$(mktemp -d)/settings"
