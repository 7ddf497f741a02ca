#!/usr/bin/env bash
# Configures (Ninja, ccache when present) and builds into build/ (or $VELMORA_BUILD_DIR): every target,
# or only the targets given as arguments. VELMORA_CONFIGURE holds further configure options
# (scripts/test.sh's sanitizer build passes -DVELMORA_SANITIZE=ON). The compiler is clang 16; CXX names
# another (CXX=g++ builds with GCC 12).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$root/build}"
jobs="${VELMORA_JOBS:-$(nproc)}"
source "$root/scripts/compiler.sh"
compiler="$velmora_compiler"
read -r -a configure <<<"${VELMORA_CONFIGURE:-}"
# CMake keeps a folder's compiler: one made with another starts again from an empty cache, which takes
# this command's options.
if [ -f "$build/CMakeCache.txt" ] && ! grep -qx "CMAKE_CXX_COMPILER:[A-Z]*=$compiler" "$build/CMakeCache.txt"; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}" \
  -DCMAKE_CXX_COMPILER="$compiler" "${configure[@]}" >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$build" --parallel "$jobs" "${targets[@]}"
