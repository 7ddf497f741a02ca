#!/usr/bin/env bash
# Installs what is missing, checks the formatting (and the statements that await), builds, and runs every
# test (offscreen). Fails when any check or any test fails. VELMORA_SANITIZER_RUN=1 then builds the suite
# once more with the address, leak and undefined-behaviour sanitizers and runs it again
# (scripts/sanitize.sh), failing when a sanitizer reports anything. It is not on by default yet: at sixteen
# processes on eight cores the walk through the demo store still reports, now and then, a leaked wait for
# the store checklist.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$root/build}"

"$root/scripts/install-deps.sh"
"$root/scripts/check-format.sh"
"$root/scripts/build.sh"

export QT_QPA_PLATFORM=offscreen
cd "$build"
# Twice as many test processes as cores: most suites spend more time waiting on timers and on the
# in-process test backend than computing.
ctest --output-on-failure --parallel "$((2 * ${VELMORA_JOBS:-$(nproc)}))" </dev/null

if [ "${VELMORA_SANITIZER_RUN:-0}" = 1 ]; then
  "$root/scripts/sanitize.sh"
fi
