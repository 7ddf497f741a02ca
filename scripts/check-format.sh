#!/usr/bin/env bash
# Fails, naming them, when C++ sources of the tree differ from what the root .clang-format makes of
# them (clang-format 14). scripts/format.sh mends them.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
format="${CLANG_FORMAT:-clang-format-14}"
command -v "$format" >/dev/null || format=clang-format
cd "$root"
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
# One run over all files; each difference is reported as "file:line:col: error: ...".
mapfile -t differing < <("$format" --style=file --dry-run -Werror "${files[@]}" 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*clang-format.*/\1/p' | sort -u)
if [ ${#differing[@]} -gt 0 ]; then
  echo "not formatted (run scripts/format.sh):"
  printf '  %s\n' "${differing[@]}"
  exit 1
fi
# No coroutine of src/ may wait for a dialog or a pushed page through a wake-up that dies with it.
python3 "$root/scripts/check-coroutines.py"
# No area of src/features/ may include another's headers beyond what scripts/area-includes.txt lists.
python3 "$root/scripts/check-area-includes.py"
# A screen's file-local helpers live in a namespace of their own (docs/screens.md): the sources of a layer
# compile in batches, where two screens' same-named helpers of anonymous namespaces would collide.
if anonymous="$(git grep -n -E '^[[:space:]]*namespace[[:space:]]*\{' -- src/features src/navigation)"; then
  echo "anonymous namespaces (name them after the file, as namespace <file> { ... }):"
  printf '  %s\n' "$anonymous"
  exit 1
fi
