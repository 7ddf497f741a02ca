#!/usr/bin/env bash
# Idle figures: the dashboard on a display server of its own (Xvfb), signed in to the test backend's demo
# store by typing, as a merchant does, then left untouched on the overview; prints the processor time
# its process used over the measured seconds, as a percentage of one core. Not a test: the figure
# depends on the machine. With --route the dashboard signs in through its start-up report instead
# (VELMORA_REPORT_*), opens that page as its menu entry does and is left untouched there. With --editor N
# it opens the HTML editor N times first through the window (the footer's first site page's pencil, then
# the bar's back arrow), printing for each open the time from the click to the editor's ready signal and
# the resident memory, then goes to the overview through the side menu and measures there (1400 wide).
#   bench/idle.sh [--language ar|en] [--width 1400] [--height 900] [--settle 10] [--seconds 30]
#                 [--email demo@velmora.test] [--route /homepage-structure] [--screenshot FILE]
#                 [--editor N]
# VELMORA_BUILD_DIR picks the build folder (default build/). Needs Xvfb, xdotool and, for --screenshot,
# ImageMagick's import.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$root/build}"
language=ar width=1400 height=900 settle=10 seconds=30 email=demo@velmora.test screenshot= route= editor=0
while [ $# -gt 0 ]; do
  case "$1" in
    --language) language="$2" ;;
    --width) width="$2" ;;
    --height) height="$2" ;;
    --settle) settle="$2" ;;
    --seconds) seconds="$2" ;;
    --email) email="$2" ;;
    --screenshot) screenshot="$2" ;;
    --route) route="$2" ;;
    --editor) editor="$2" ;;
    *) echo "unknown option $1" >&2; exit 1 ;;
  esac
  shift 2
done
[ "$editor" -eq 0 ] || route=/theme/footer-links
dashboard="$build/src/velmora-dashboard"
backend_program="$build/testbackend/velmora-testbackend"
for program in "$dashboard" "$backend_program"; do
  [ -x "$program" ] || { echo "missing $program: build velmora-dashboard velmora-testbackend first" >&2; exit 1; }
done
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "missing $tool (apt-get install xvfb xdotool)" >&2; exit 1; }
done

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

"$backend_program" --port 0 --port-file "$work/port" >/dev/null &
pids+=($!)
# The display server takes a display number no other server holds and writes it out once it listens, so
# that two runs started together never share one.
Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do
  [ -s "$work/port" ] && [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "the display server did not start" >&2; exit 1; }
display="$(cat "$work/display")"
[ -s "$work/port" ] || { echo "the test backend did not start" >&2; exit 1; }
export DISPLAY=":$display" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
unset QT_QPA_PLATFORM
mkdir -p "$XDG_CONFIG_HOME/Velmora"
printf '[General]\nlanguage=%s\n' "$language" >"$XDG_CONFIG_HOME/Velmora/Velmora.conf"
# The start-up report keeps settings of its own.
cp "$XDG_CONFIG_HOME/Velmora/Velmora.conf" "$XDG_CONFIG_HOME/Velmora/Velmora-startup-report.conf"
if [ -n "$route" ]; then
  export VELMORA_STARTUP_REPORT=1 VELMORA_REPORT_STAY=1 VELMORA_REPORT_ROUTE="$route"
  export VELMORA_REPORT_EMAIL="$email" VELMORA_REPORT_PASSWORD="Demo123456"
fi

# The editor's ready signal on the log; as root the browser engine runs only without its sandbox.
if [ "$editor" -gt 0 ]; then
  export VELMORA_REPORT_EDITOR=1
  [ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
fi
"$dashboard" --api-base-url "http://127.0.0.1:$(cat "$work/port")" >"$work/dashboard.log" 2>&1 &
dashboard_pid=$!
pids+=("$dashboard_pid")
echo "dashboard: process $dashboard_pid on display :$display" >&2
window=
for _ in $(seq 1 100); do
  window="$(xdotool search --onlyvisible --pid "$dashboard_pid" 2>/dev/null | head -n 1 || true)"
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the dashboard opened no window" >&2; exit 1; }
sleep 3

if [ -z "$route" ]; then
  # The sign-in form stands at the middle of the window at its first size: the e-mail field a little
  # below the middle, the password field under it.
  eval "$(xdotool getwindowgeometry --shell "$window")"
  middle_x=$((X + WIDTH / 2)) middle_y=$((Y + HEIGHT / 2))
  xdotool mousemove "$middle_x" "$((middle_y + 20))" click 1
  xdotool type --delay 15 "$email"
  xdotool mousemove "$middle_x" "$((middle_y + 110))" click 1
  xdotool type --delay 15 "Demo123456"
  xdotool key Return
else
  for _ in $(seq 1 100); do
    grep -q 'startup report: phases' "$work/dashboard.log" && break
    sleep 0.1
  done
  grep -q 'startup report: phases' "$work/dashboard.log" || { cat "$work/dashboard.log" >&2; exit 1; }
fi
sleep 3
xdotool windowmove "$window" 0 0 windowsize "$window" "$width" "$height"
xdotool mousemove "$width" "$height"
resident() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' /proc/"$dashboard_pid"/status; }
if [ "$editor" -gt 0 ]; then
  sleep 2
  # Places in the 1400-wide window, Arabic; the English layout mirrors them.
  at() { if [ "$language" = ar ]; then echo "$1 $2"; else echo "$((width - $1)) $2"; fi; }
  echo "before the first editor: resident $(resident) MB" >&2
  for round in $(seq 1 "$editor"); do
    clicked="$(date +%s%3N)"
    xdotool mousemove $(at 140 368) click 1
    ready=
    for _ in $(seq 1 600); do
      ready="$(grep -c 'rich editor: ready at' "$work/dashboard.log" || true)"
      [ "$ready" -ge "$round" ] && break
      sleep 0.05
    done
    [ "$ready" -ge "$round" ] || { echo "the editor was not ready within 30 s" >&2; exit 1; }
    at_ms="$(grep 'rich editor: ready at' "$work/dashboard.log" | sed -n "${round}p" | sed -E 's/.* at ([0-9]+).*/\1/')"
    echo "editor open $round: ready $((at_ms - clicked)) ms after the click, resident $(resident) MB" >&2
    sleep 2
    xdotool mousemove $(at 1368 59) click 1
    sleep 2
    echo "editor closed $round: resident $(resident) MB" >&2
  done
  xdotool mousemove $(at 1280 289) click 1
  xdotool mousemove "$width" "$height"
  route=/overview
fi
sleep "$settle"
[ "$editor" -eq 0 ] || echo "on the overview after the editors: resident $(resident) MB" >&2

# Each thread's run time in nanoseconds (/proc/PID/task/TID/schedstat), summed over the threads there at
# both readings: exact where the process's own clock counts in ticks of 10 ms.
runtimes() { for f in /proc/"$dashboard_pid"/task/*/schedstat; do t="${f%/schedstat}"; echo "${t##*/} $(cut -d' ' -f1 "$f")"; done 2>/dev/null; }
runtimes >"$work/before"
sleep "$seconds"
runtimes >"$work/after"
used_ns="$(awk 'NR == FNR { at[$1] = $2; next } ($1 in at) { sum += $2 - at[$1] } END { printf "%d", sum }' "$work/before" "$work/after")"
[ -z "$screenshot" ] || import -display ":$display" -window root "$screenshot"
awk -v t="$used_ns" -v hz=1000000000 -v s="$seconds" -v l="$language" -v w="$width" \
  -v r="${route:-/overview}" \
  'BEGIN { printf "idle %s %dx%s %s: %.2f %% of one core over %d s\n", l, w, "'"$height"'", r, 100 * t / hz / s, s }'
