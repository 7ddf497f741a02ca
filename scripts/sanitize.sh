#!/usr/bin/env bash
# Builds every test program with the address, leak and undefined-behaviour sanitizers (into
# build-sanitize/, or $VELMORA_BUILD_DIR-sanitize) and runs the whole suite with them (offscreen). Fails
# when anything fails to build, any test fails, or a sanitizer reports anything: the report is the
# failing test's output. VELMORA_TEST_PROCESSES sets how many tests run at once (twice the jobs). Stops at
# once when the compiler's symbolizer is missing (scripts/sanitizers/options.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
sanitized="${VELMORA_BUILD_DIR:-$root/build}-sanitize"
parallel="${VELMORA_TEST_PROCESSES:-$((2 * ${VELMORA_JOBS:-$(nproc)}))}"
source "$root/scripts/sanitizers/options.sh"

VELMORA_BUILD_DIR="$sanitized" VELMORA_CONFIGURE="-DVELMORA_SANITIZE=ON" "$root/scripts/build.sh"

export QT_QPA_PLATFORM=offscreen
cd "$sanitized"
ctest --output-on-failure --parallel "$parallel" </dev/null
