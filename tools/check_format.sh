#!/usr/bin/env bash
# Checks that every C++ file of the project is formatted with the committed .clang-format;
# prints each file that differs and fails when there is any. `tools/check_format.sh --fix`
# (or `make format`) formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format=${CLANG_FORMAT:-clang-format}
if ! command -v "$clang_format" >/dev/null; then
  echo "check_format: $clang_format is missing (Debian's clang-format package)" >&2
  exit 2
fi

# Committed files and new ones not yet added, as long as they exist.
files=()
while IFS= read -r f; do [[ -f "$f" ]] && files+=("$f"); done < <(
  git ls-files --cached --others --exclude-standard -- \
    'engine/*.[ch]pp' 'platform/*.[ch]pp' 'game/*.[ch]pp' 'apps/*.[ch]pp' 'tests/*.[ch]pp' 'bench/*.[ch]pp' |
    sort -u)
if [[ "${1:-}" == "--fix" ]]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 16 "$clang_format" -i
  echo "format: ${#files[@]} files formatted"
  exit 0
fi

differ=()
while IFS= read -r -d '' f; do differ+=("$f"); done < <(
  printf '%s\0' "${files[@]}" |
    xargs -0 -P "$(nproc)" -I{} sh -c '"$0" --dry-run -Werror "$1" >/dev/null 2>&1 || printf "%s\0" "$1"' \
      "$clang_format" {})
if [[ ${#differ[@]} -gt 0 ]]; then
  printf '%s\n' "${differ[@]}" | sort | sed 's/$/: not formatted with .clang-format/'
  echo "format: ${#differ[@]} of ${#files[@]} files differ (make format fixes them)"
  exit 1
fi
echo "format: ${#files[@]} files follow .clang-format"
