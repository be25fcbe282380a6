#!/usr/bin/env bash
# Checks that every C++ file in git keeps the tree's .clang-format; lists the ones that drift.
# With --fix, formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
drift=()
for f in "${files[@]}"; do
  clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || drift+=("$f")
done
if [ ${#drift[@]} -ne 0 ]; then
  printf 'not formatted: %s\n' "${drift[@]}"
  echo "run: bash scripts/format-check.sh --fix"
  exit 1
fi
