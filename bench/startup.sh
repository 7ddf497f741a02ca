#!/usr/bin/env bash
# Start-up figures: starts the test backend with its demo store, runs the dashboard's start-up report
# ten times against it (sign-in as the demo merchant, quit at the landing screen's first frame) on a
# display server of its own (Xvfb), as a merchant's start-up runs on a display, then as many times
# offscreen (no display at all) for the figure beside it, and prints each run, the medians, each phase's
# median length and the runs that had the OpenGL driver or the browser engine loaded at the first frame.
# Not a test: the figures depend on the machine.
#   bench/startup.sh [runs]        (VELMORA_BUILD_DIR picks the build folder; default build/)
# QT_QPA_PLATFORM=offscreen runs the offscreen half alone. Needs Xvfb for the display's half.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$root/build}"
runs="${1:-10}"
dashboard="$build/src/velmora-dashboard"
backend_program="$build/testbackend/velmora-testbackend"
for program in "$dashboard" "$backend_program"; do
  [ -x "$program" ] || { echo "missing $program: build velmora-dashboard velmora-testbackend first" >&2; exit 1; }
done

port_file="$(mktemp)"
home="$(mktemp -d)"
"$backend_program" --port 0 --port-file "$port_file" >/dev/null &
pids=($!)
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$port_file" "$home"' EXIT
platforms=(display offscreen)
[ "${QT_QPA_PLATFORM:-}" != offscreen ] || platforms=(offscreen)
if [ "${platforms[0]}" = display ]; then
  command -v Xvfb >/dev/null || { echo "missing Xvfb (apt-get install xvfb), or run with QT_QPA_PLATFORM=offscreen" >&2; exit 1; }
  # A display number no other server holds, written out once the server listens.
  Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp 3>"$home/display" >/dev/null 2>&1 &
  pids+=($!)
fi
# A desktop has a session bus, which the token store asks for the system's credential store; without one
# the bus library tries to start one in every run (a fork of the whole program and a search of the PATH).
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-daemon >/dev/null; then
  dbus-daemon --session --nofork --print-address=4 4>"$home/bus" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 1 100); do [ -s "$home/bus" ] && break; sleep 0.05; done
  [ -s "$home/bus" ] && export DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$home/bus")"
fi
for _ in $(seq 1 100); do
  [ -s "$port_file" ] && { [ "${platforms[0]}" = offscreen ] || [ -s "$home/display" ]; } && break
  sleep 0.1
done
[ -s "$port_file" ] || { echo "the test backend did not start" >&2; exit 1; }
[ "${platforms[0]}" = offscreen ] || [ -s "$home/display" ] || { echo "the display server did not start" >&2; exit 1; }
port="$(cat "$port_file")"

# The demo merchant of the test backend; a throw-away home keeps the runs' settings and tokens apart.
export VELMORA_REPORT_EMAIL="demo@velmora.test" VELMORA_REPORT_PASSWORD="Demo123456"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
measure() {
  times=()
  memory=()
  processor=()
  main=()
  phases=()
  heavy=0
  for i in $(seq 1 "$runs"); do
    # The report ends itself on failure or after its own time limit; the outer limit guards a stuck process.
    errors="$home/stderr"
    code=0
    output="$(timeout 120 "$dashboard" --api-base-url "http://127.0.0.1:$port" --startup-report 2>"$errors")" || code=$?
    line="$(grep 'startup report: first frame' <<<"$output" || true)"
    if [ "$code" -ne 0 ] || [ -z "$line" ]; then
      echo "run $i failed (exit $code):" >&2
      grep 'startup report:' "$errors" >&2 || tail -n 20 "$errors" >&2
      exit 1
    fi
    echo "run $i: ${line#startup report: }"
    times+=("$(sed -E 's/.* after ([0-9.]+) ms.*/\1/' <<<"$line")")
    memory+=("$(sed -E 's/.* resident ([0-9.]+) MB.*/\1/' <<<"$line")")
    processor+=("$(sed -E 's/.* processor ([0-9.]+) ms.*/\1/' <<<"$line")")
    ! grep -q 'main thread' <<<"$line" || main+=("$(sed -E 's/.* main thread ([0-9.]+) ms.*/\1/' <<<"$line")")
    phase_line="$(grep 'startup report: phases' <<<"$output" || true)"
    [ -z "$phase_line" ] || { echo "       ${phase_line#startup report: }"; phases+=("${phase_line#startup report: phases: }"); }
    loaded="$(grep 'startup report: loaded' <<<"$output" || true)"
    [ -z "$loaded" ] || echo "       ${loaded#startup report: }"
    ! grep -qE 'driver loaded|engine loaded' <<<"$loaded" || heavy=$((heavy + 1))
  done
  echo "$1, median over $runs runs: first frame $(median "${times[@]}") ms, resident $(median "${memory[@]}") MB," \
    "processor $(median "${processor[@]}") ms${main:+, main thread $(median "${main[@]}") ms}"
  # Each phase's own length (from the end of the one before), as the median over the runs.
  [ ${#phases[@]} -eq 0 ] || printf '%s\n' "${phases[@]}" | awk '
    { sub(/[ \t]+$/, ""); n = split($0, parts, ", "); previous = 0
      for (i = 1; i <= n; i++) {
        name = parts[i]; sub(/ until [0-9.]+ ms$/, "", name)
        at = parts[i]; sub(/.* until /, "", at); sub(/ ms$/, "", at)
        names[i] = name; lengths[i, NR] = at - previous; previous = at
      }
      count = n; runs = NR }
    END {
    line = "median phases:"
      for (i = 1; i <= count; i++) {
        for (r = 1; r <= runs; r++) {
          value = lengths[i, r]
          for (k = r - 1; k >= 1 && sorted[k] > value; k--) sorted[k + 1] = sorted[k]
          sorted[k + 1] = value
        }
        middle = runs % 2 ? sorted[(runs + 1) / 2] : (sorted[runs / 2] + sorted[runs / 2 + 1]) / 2
        line = line sprintf("%s %s %.1f ms", (i > 1 ? "," : ""), names[i], middle)
      }
      print line }'
  echo "$1, OpenGL driver or browser engine loaded at the first frame: in $heavy of $runs runs"
}

for platform in "${platforms[@]}"; do
  if [ "$platform" = display ]; then
    export DISPLAY=":$(cat "$home/display")"
    unset QT_QPA_PLATFORM
    measure "on the display (Xvfb)"
  else
    # Offscreen with a display at hand, Qt would make its OpenGL contexts through that display.
    unset DISPLAY
    export QT_QPA_PLATFORM=offscreen
    measure "offscreen"
  fi
done
