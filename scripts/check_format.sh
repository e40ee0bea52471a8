#!/usr/bin/env bash
# Fails when a C++ source of the game is not laid out as .clang-format says, naming each such file.
# With --fix it lays them out instead.
set -euo pipefail
cd "$(dirname "$0")/.."
fmt="${CLANG_FORMAT:-}"
if [ -z "$fmt" ]; then
  fmt="$(command -v clang-format-14 || command -v clang-format || true)"
fi
if [ -z "$fmt" ]; then
  echo "check_format: clang-format is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
mapfile -t files < <(find app bench engine game tests \( -name '*.cpp' -o -name '*.h' \) -print | sort)
if [ "${1:-}" = "--fix" ]; then
  "$fmt" -i "${files[@]}"
  exit 0
fi
bad=()
for f in "${files[@]}"; do
  if ! "$fmt" --dry-run --Werror "$f" >/dev/null 2>&1; then bad+=("$f"); fi
done
if [ ${#bad[@]} -gt 0 ]; then
  printf 'check_format: not laid out as .clang-format says: %s\n' "${bad[@]}" >&2
  echo "check_format: run scripts/check_format.sh --fix" >&2
  exit 1
fi
echo "check_format: ${#files[@]} files laid out"
