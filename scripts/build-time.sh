#!/usr/bin/env bash
# Measures a clean build the way a two-core CI machine sees it: a fresh clone of a commit (HEAD of this
# repository by default, or the commit given as the first argument), configured, built and tested with two
# jobs pinned to cores 0 and 1, ccache disabled. Prints the wall time, the CPU time the build used (less
# sensitive to other load on the machine than the wall time), the summed compile times of .ninja_log, and
# the ten costliest compile and link steps by their own CPU time (user + system, measured per step), and
# the ten costliest compile steps compiled once more alone (the figure for one core, see the end).
#
#   scripts/build-time.sh [commit]          VELMORA_BUILD_TIME_DIR=/tmp/x keeps the clone there;
#                                           VELMORA_BUILD_TIME_CORES=2 and VELMORA_BUILD_TIME_JOBS=1 measure
#                                           on other cores or with other jobs;
#                                           VELMORA_BUILD_TIME_CONFIGURE=-DVELMORA_SANITIZE=ON measures the
#                                           sanitizer build and its run (as scripts/sanitize.sh);
#                                           CXX=g++ measures another compiler than clang 16
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
commit="${1:-HEAD}"
work="${VELMORA_BUILD_TIME_DIR:-$(mktemp -d)}"
cores="${VELMORA_BUILD_TIME_CORES:-0,1}"
jobs="${VELMORA_BUILD_TIME_JOBS:-2}"
read -r -a configure <<<"${VELMORA_BUILD_TIME_CONFIGURE:-}"

rm -rf "$work/src"
git clone --quiet --no-local "$root" "$work/src"
git -C "$work/src" checkout --quiet "$(git -C "$root" rev-parse "$commit")"

export CCACHE_DISABLE=1
export CXX="${CXX:-clang++-16}" # as scripts/build.sh
export QT_QPA_PLATFORM=offscreen
[[ " ${configure[*]} " == *" -DVELMORA_SANITIZE=ON "* ]] && source "$work/src/scripts/sanitizers/options.sh"
TIMEFORMAT='%R %U %S'
pinned=(taskset -c "$cores")

# Each compile and link step runs under /usr/bin/time, which appends "user system output peak-KiB" to
# cpu.log.
cat >"$work/cpu-step.sh" <<'EOF'
#!/usr/bin/env bash
log="$1"; shift
out=""; prev=""
for arg in "$@"; do [[ "$prev" == "-o" ]] && out="$arg"; prev="$arg"; done
exec /usr/bin/time -a -o "$log" -f "%U %S $out %M" "$@"
EOF
chmod +x "$work/cpu-step.sh"
rm -f "$work/cpu.log"
launcher="$work/cpu-step.sh;$work/cpu.log"

echo "measuring $(git -C "$work/src" log -1 --format='%h %s') in $work (cores $cores, $jobs jobs, $CXX ${configure[*]})"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
measure() {
    "${pinned[@]}" cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher" "-DCMAKE_CXX_LINKER_LAUNCHER=$launcher" \
        "-DCCACHE_PROGRAM=$launcher" "${configure[@]}" >/dev/null # older trees set their launcher from CCACHE_PROGRAM
    "${pinned[@]}" ninja -C "$work/build" -j"$jobs" >"$work/ninja.out"
    # A failing test is reported below; the figures stand all the same.
    # As scripts/test.sh: twice as many test processes as jobs.
    (cd "$work/build" &&
        "${pinned[@]}" ctest -j"$((2 * jobs))" --output-on-failure </dev/null >"$work/ctest.out") || true
}
{ time measure 2>"$work/errors.out"; } 2>"$work/time.out" ||
    { tail -30 "$work/ninja.out" "$work/ctest.out" "$work/errors.out" 2>/dev/null; exit 1; }
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"

read -r wall user sys <"$work/time.out"
awk -v w="$wall" -v u="$user" -v s="$sys" 'BEGIN {
    printf "wall time: %d min %02d s; CPU time: %.1f min (user %.0f s, system %.0f s)\n", w / 60, w % 60, (u + s) / 60, u, s }'
grep -E 'tests passed|tests failed' "$work/ctest.out" || true

# .ninja_log: start and end in milliseconds, then the output; the last line per output wins. The lists
# are cut with sed, which reads to the end: head would close the pipe early, which ends the script under
# pipefail.
awk -F'\t' 'NR > 1 { t[$4] = $2 - $1 } END {
    for (o in t) { sum += t[o]; n++ }
    printf "%d build steps, summed %.1f min\n", n, sum / 60000 }' "$work/build/.ninja_log"
echo "ten slowest steps (seconds):"
awk -F'\t' 'NR > 1 { t[$4] = $2 - $1 } END { for (o in t) printf "%8.1f  %s\n", t[o] / 1000, o }' \
    "$work/build/.ninja_log" | sort -rn | sed -n 1,10p
awk '{ s += $1 + $2; n++ } END { printf "%d compile and link steps, %.1f CPU-min\n", n, s / 60 }' "$work/cpu.log"
echo "ten costliest steps (CPU seconds):"
awk '{ printf "%8.1f  %s\n", $1 + $2, $3 }' "$work/cpu.log" | sort -rn | sed -n 1,10p

echo "the five links with the highest peak memory (MiB):"
awk '$3 !~ /\.(o|pch)$/ && NF >= 4 { printf "%8.0f  %s\n", $4 / 1024, $3 }' "$work/cpu.log" | sort -rn | sed -n 1,5p
echo "build tree on disk: $(du -sh "$work/build" | cut -f1)"

# The steps above ran two at a time beside the tests' and the linker's work, and a shared machine adds load
# of its own, so a step's figure there can be a fifth above what it costs. The ten costliest compile steps
# are compiled once more, one at a time on the first of the cores, and each gets the lower of its two
# figures (load only ever adds time): what it costs on one core.
first_core="${cores%%[,-]*}"
echo "the ten costliest compile steps, the lower of the build's and an own run on core $first_core (CPU seconds):"
# One pass over the compile database gives each step's command: "seconds output<TAB>command".
awk '$3 ~ /\.o$/ { printf "%s %s\n", $1 + $2, $3 }' "$work/cpu.log" | sort -rn | sed -n 1,10p |
    BUILD="$work/build" python3 -c '
import json, os, shlex, sys
wanted = dict(reversed(line.split()) for line in sys.stdin if line.strip())
for entry in json.load(open(os.path.join(os.environ["BUILD"], "compile_commands.json"))):
    args = shlex.split(entry["command"])
    out = args[args.index("-o") + 1] if "-o" in args else None
    if out in wanted:
        print(wanted[out], out + "\t" + entry["command"])
' |
    while IFS=$'\t' read -r step command; do
        read -r before out <<<"$step"
        (cd "$work/build" && /usr/bin/time -f "%U %S" -o "$work/alone.time" taskset -c "$first_core" \
            bash -c "$command" >/dev/null 2>&1) || continue
        awk -v o="$out" -v b="$before" '{ a = $1 + $2; printf "%8.1f  %s\n", (a < b ? a : b), o }' "$work/alone.time"
    done | sort -rn
