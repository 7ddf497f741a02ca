#!/usr/bin/env bash
# Installs what is missing, checks the formatting (and the coroutines' waits), builds, and runs every test
# (offscreen); then builds the suite once more with the address, leak and undefined-behaviour sanitizers
# and runs it again (scripts/sanitize.sh). Fails when any check or any test fails, or when a sanitizer
# reports anything. VELMORA_SANITIZER_RUN=0 leaves the sanitizer run out (a quicker local run).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$root/build}"

"$root/scripts/install-deps.sh"
"$root/scripts/check-format.sh"
"$root/scripts/build.sh"

export QT_QPA_PLATFORM=offscreen
cd "$build"
# Twice as many test processes as cores: most suites spend more time waiting on timers and on the
# in-process test backend than computing. VELMORA_TEST_PROCESSES sets another number (as in sanitize.sh).
ctest --output-on-failure --parallel "${VELMORA_TEST_PROCESSES:-$((2 * ${VELMORA_JOBS:-$(nproc)}))}" </dev/null

if [ "${VELMORA_SANITIZER_RUN:-1}" != 0 ]; then
  "$root/scripts/sanitize.sh"
fi
