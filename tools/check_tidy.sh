#!/usr/bin/env bash
# Runs clang-tidy with the committed .clang-tidy over the project's own sources, as the build
# compiles them (its compile_commands.json), several files at once. Prints each finding once
# (a header's finding is met by every file that includes it) and fails when there is any.
#
# usage: tools/check_tidy.sh [-p BUILD_DIR] [FOLDER...]
#   BUILD_DIR defaults to build/release (configured with `cmake --preset release` when it has
#   no compile database yet); FOLDER defaults to engine platform game apps bench. The tests are
#   left out by default: they are compiled with warnings as errors and run, and clang-tidy on
#   them doubles the time for findings of little weight; `tools/check_tidy.sh tests` runs it.
#   JOBS sets how many files are checked at once (default: the processor count).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

build=build/release
if [[ "${1:-}" == "-p" ]]; then
  build=$2
  shift 2
fi
folders=("$@")
[[ ${#folders[@]} -gt 0 ]] || folders=(engine platform game apps bench)
jobs=${JOBS:-$(nproc)}
clang_tidy=${CLANG_TIDY:-clang-tidy}

if ! command -v "$clang_tidy" >/dev/null; then
  echo "check_tidy: $clang_tidy is missing (Debian's clang-tidy package)" >&2
  exit 2
fi
if [[ ! -f "$build/compile_commands.json" ]]; then
  cmake --preset "$(basename "$build")" >/dev/null
fi
build=$(cd "$build" && pwd)

# The database's translation units under the chosen folders.
mapfile -t units < <(python3 - "$build/compile_commands.json" "$root" "${folders[@]}" <<'EOF'
import json, os, sys
database, root, folders = sys.argv[1], sys.argv[2], sys.argv[3:]
prefixes = tuple(os.path.join(root, f) + "/" for f in folders)
for entry in json.load(open(database)):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    if path.startswith(prefixes):
        print(path)
EOF
)
if [[ ${#units[@]} -eq 0 ]]; then
  echo "check_tidy: no file of ${folders[*]} in $build/compile_commands.json" >&2
  exit 2
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export CLANG_TIDY=$clang_tidy TIDY_BUILD=$build TIDY_OUT=$out
# One output file per translation unit, so that files checked at once do not mix their lines.
# The build's flags are g++'s: clang does not know some of them (-Wno-restrict), and with
# warnings as errors that would end every file.
for i in "${!units[@]}"; do printf '%s\0%s\0' "$i" "${units[$i]}"; done |
  xargs -0 -n 2 -P "$jobs" sh -c \
    '"$CLANG_TIDY" -p "$TIDY_BUILD" --quiet --extra-arg=-Wno-unknown-warning-option "$1" >"$TIDY_OUT/$0.log" 2>&1; echo $? >"$TIDY_OUT/$0.rc"'

# Headers are seen through the build's include roots (build/.../include/engine/engine/...):
# name them by their place in the tree. Each finding is printed once, with its notes and code.
findings=$(
  for i in "${!units[@]}"; do cat "$out/$i.log"; done |
    sed -e "s|$build/include/[^/]*/|$root/|g" -e "s|$root/||g" |
    { grep -Ev '^[0-9]+ (warning|error)s? (and [0-9]+ (warning|error)s? )?generated\.$' || true; } |
    awk '/^[^ ]+:[0-9]+:[0-9]+: (warning|error): / { keep = !($0 in seen); seen[$0] = 1 }
         /^Error while processing/ { keep = 1 }
         keep { print }'
)
failed=()
for i in "${!units[@]}"; do
  [[ "$(cat "$out/$i.rc")" == 0 ]] || failed+=("${units[$i]#"$root/"}")
done
count=$(grep -cE '^[^ ]+:[0-9]+:[0-9]+: (warning|error): ' <<<"$findings" || true)

if [[ $count -gt 0 || ${#failed[@]} -gt 0 ]]; then
  [[ -z "$findings" ]] || echo "$findings"
  for f in "${failed[@]}"; do echo "$f: clang-tidy ended with an error (see above)"; done
  echo "tidy: $count finding(s) in ${#units[@]} files of ${folders[*]}"
  exit 1
fi
echo "tidy: ${#units[@]} files of ${folders[*]} are clean"
