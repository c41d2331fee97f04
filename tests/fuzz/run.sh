#!/usr/bin/env bash
# Runs the fuzz targets of the fuzz preset (build/fuzz), each for SECONDS (60), at the same
# time, seeded from the shipped scenes, the test fixtures and the scripted sessions. Fails when
# any target finds a crash, a leak, undefined behaviour, a time-out or runs out of memory; the
# input that did it is kept as build/fuzz/findings/TARGET-*.
#
# usage: tests/fuzz/run.sh [SECONDS] [TARGET...]   (targets: scene_reader script_runner settings_reader)
# The working corpus grows in build/fuzz/corpus/TARGET and is kept for the next run.
set -uo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
shift || true
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] && targets=(scene_reader script_runner settings_reader)

build=${FUZZ_BUILD:-build/fuzz}  # FUZZ_BUILD: another copy of the fuzz build
mkdir -p "$build/findings"

# Seeds: what the project ships and tests with, copied so the fuzzer's corpus never writes
# into the source tree.
seed() {
  local target=$1 dir=$build/seeds/$1 file
  rm -rf "$dir" && mkdir -p "$dir"
  case "$target" in
    scene_reader) find scenes tests/fixtures -name '*.json' ! -name build.json ;;
    script_runner) find tests/scripts -name '*.croc' ;;
    settings_reader) find tests/fuzz/seeds/settings -type f ;;
  esac | while read -r file; do cp "$file" "$dir/${file//\//_}"; done
  echo "$dir"
}

# The script vocabulary as a dictionary: the first word of every command and expectation.
dictionary() {
  case "$1" in
    scene_reader) echo tests/fuzz/scene.dict ;;
    script_runner)
      "$build/apps/croc/croc" run --commands |
        awk '{ print $1; if ($1 == "expect") print $2 }' | sort -u |
        grep -E '^[a-z]+$' | sed 's/.*/"&"/' >"$build/script.dict"
      echo "$build/script.dict" ;;
    settings_reader) echo tests/fuzz/settings.dict ;;
  esac
}

pids=()
for target in "${targets[@]}"; do
  binary=$build/tests/fuzz/${target}_fuzz
  if [[ ! -x $binary ]]; then
    echo "fuzz: $binary is not built (cmake --preset fuzz && cmake --build --preset fuzz)" >&2
    exit 2
  fi
  corpus=$build/corpus/$target
  mkdir -p "$corpus"
  seeds=$(seed "$target")
  dict=$(dictionary "$target")
  echo "fuzz: $target for $seconds s (log: $build/$target.log)"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$binary" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 -print_final_stats=1 \
    -dict="$dict" -artifact_prefix="$build/findings/$target-" "$corpus" "$seeds" \
    >"$build/$target.log" 2>&1 &
  pids+=($!)
done

failed=()
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then
    stats=$(grep -E '^stat::(number_of_executed_units|new_units_added)' "$build/$target.log" | tr '\n' ' ')
    cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$build/$target.log" | tail -1)
    echo "fuzz: $target: no finding ($stats$cov)"
  else
    echo "fuzz: $target: FINDING, see $build/$target.log:"
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "$build/$target.log" | head -20
    failed+=("$target")
  fi
done
[[ ${#failed[@]} -eq 0 ]] || { echo "fuzz: findings in ${failed[*]}"; exit 1; }
