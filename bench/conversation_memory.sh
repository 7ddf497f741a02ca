#!/usr/bin/env bash
# The dashboard's resident memory around its conversations, on a display server of its own (Xvfb) at
# 1400 × 900 in English, signed in to the test backend's demo store by typing as bench/idle.sh does: after
# signing in, after the first conversation opened (Sara's chat: a picture, a document, a voice note and a
# video) and after switching between two conversations SWITCHES times (30 by default). Then Messaging →
# Overview opens and the script says whether the dashboard still runs. Not a test: the figures depend on
# the machine and its load, printed with them.
#   bench/conversation_memory.sh [switches]    (VELMORA_BUILD_DIR picks the build folder; default build/)
# Needs Xvfb and xdotool. The places clicked are those of the 1400 × 900 window (below); SCREENSHOTS=DIR
# keeps a picture of each step (ImageMagick's import). DISPLAY_NUMBER=N starts the display server as :N
# (the first free number from 90 otherwise). ROUNDS=N then goes back to the inbox N more times, opens
# the first conversation, switches between the two three times and opens Messaging → Overview again,
# and says whether the dashboard lived through every round.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$root/build}"
switches="${1:-30}"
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

# A demo store of its own, from its seed: not the changes another run kept.
"$backend_program" --port 0 --port-file "$work/port" --database "$work/demo-store.sqlite" >/dev/null &
pids+=($!)
display="${DISPLAY_NUMBER:-90}"
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1400x900x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do
  [ -s "$work/port" ] && [ -e "/tmp/.X11-unix/X$display" ] && break
  sleep 0.1
done
[ -s "$work/port" ] || { echo "the test backend did not start" >&2; exit 1; }
export DISPLAY=":$display" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
unset QT_QPA_PLATFORM
mkdir -p "$XDG_CONFIG_HOME/Velmora"
printf '[General]\nlanguage=en\n' >"$XDG_CONFIG_HOME/Velmora/Velmora.conf"

"$dashboard" --api-base-url "http://127.0.0.1:$(cat "$work/port")" >"$work/dashboard.log" 2>&1 &
app=$!
pids+=("$app")
window=
for _ in $(seq 1 100); do
  window="$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n 1 || true)"
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the dashboard opened no window" >&2; exit 1; }
sleep 3

alive() { kill -0 "$app" 2>/dev/null; }
rss() { awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$app/status"; }
field() { awk -v k="$1:" '$1 == k {print $2}' "/proc/$app/status"; }
gl() { grep -qE 'swrast|llvmpipe|libgallium|libGLX_mesa' "/proc/$app/maps" && echo yes || echo no; }
# Until the resident memory stays within 0.5 MB for 2 s (at most 30 s).
settle() {
  local last now
  last="$(rss)"
  for _ in $(seq 1 15); do
    sleep 2
    now="$(rss)"
    awk -v a="$last" -v b="$now" 'BEGIN {exit !((a - b) < 0.5 && (b - a) < 0.5)}' && return 0
    last="$now"
  done
}
shot() { [ -z "${SCREENSHOTS:-}" ] || import -display ":$display" -window root "$SCREENSHOTS/$1.png"; }
click() {
  xdotool mousemove "$1" "$2" click 1
  sleep "${3:-1}"
}

# The sign-in form at the middle of the window at its first size.
eval "$(xdotool getwindowgeometry --shell "$window")"
middle_x=$((X + WIDTH / 2)) middle_y=$((Y + HEIGHT / 2))
xdotool mousemove "$middle_x" "$((middle_y + 20))" click 1
xdotool type --delay 15 "demo@velmora.test"
xdotool mousemove "$middle_x" "$((middle_y + 110))" click 1
xdotool type --delay 15 "Demo123456"
xdotool key Return
sleep 3
xdotool windowmove "$window" 0 0 windowsize "$window" 1400 900
settle
shot signed-in
signed_in="$(rss)" gl_signed_in="$(gl)"

# The places of the 1400 × 900 window in English: the Messaging tab, the side menu's Inbox and
# Overview entries, and the inbox's first two rows (Sara Haddad's chat, then the website visitor's).
read -r -a messaging <<<"${MESSAGING:-741 63}"
read -r -a inbox <<<"${INBOX:-80 337}"
read -r -a overview <<<"${OVERVIEW:-90 289}"
read -r -a first_row <<<"${FIRST_ROW:-430 316}"
read -r -a second_row <<<"${SECOND_ROW:-430 408}"
click "${messaging[@]}"
click "${inbox[@]}" 3
shot inbox
click "${first_row[@]}" 3
settle
shot first-conversation
first_open="$(rss)" gl_first_open="$(gl)" threads_first_open="$(field Threads)"
for i in $(seq 1 "$switches"); do
  click "${second_row[@]}"
  click "${first_row[@]}"
  alive || { echo "the dashboard ended at switch $i: $(tail -n 3 "$work/dashboard.log" | tr '\n' ' ')" >&2; exit 1; }
done
settle
shot switched
switched="$(rss)" threads_switched="$(field Threads)" files_switched="$(ls "/proc/$app/fd" | wc -l)"
click "${overview[@]}" 5
shot overview
if alive; then after="still running"; else after="ended: $(tail -n 3 "$work/dashboard.log" | tr '\n' ' ')"; fi

rounds="${ROUNDS:-0}" survived=0
for round in $(seq 1 "$rounds"); do
  click "${messaging[@]}"
  click "${inbox[@]}" 2
  click "${first_row[@]}" 2
  for _ in 1 2 3; do
    click "${second_row[@]}" 0.5
    click "${first_row[@]}" 0.5
  done
  click "${overview[@]}" 2
  alive || { after="ended in round $round: $(tail -n 3 "$work/dashboard.log" | tr '\n' ' ')"; break; }
  survived=$round
done

difference() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%+.1f", b - a}'; }
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "resident memory: signed in $signed_in MB; first conversation $first_open MB ($(difference "$signed_in" "$first_open") MB);" \
  "after $switches switches $switched MB ($(difference "$first_open" "$switched") MB)"
echo "threads: $threads_first_open after the first conversation, $threads_switched after the switches;" \
  "open files after the switches: $files_switched"
echo "software OpenGL loaded: signed in $gl_signed_in, after the first conversation $gl_first_open"
echo "Messaging → Overview after the switches: $after"
[ "$rounds" = 0 ] || echo "rounds of switches and the overview again: $survived of $rounds, then $(rss) MB"
