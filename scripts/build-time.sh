#!/usr/bin/env bash
# Measures a clean build the way a two-core CI machine sees it: a fresh clone of a commit (HEAD of this
# repository by default, or the commit given as the first argument), configured, built and tested with two
# jobs pinned to cores 0 and 1, ccache disabled, first the ordinary tree and its suite and then, one after
# the other as CI runs them, the sanitizer tree and its suite (as scripts/sanitize.sh). For each half it
# prints the wall time, the CPU time (less sensitive to other load on the machine than the wall time), each
# split into the build and the tests, the journeys' share of the tests, the summed compile times of
# .ninja_log, the ten costliest compile and link steps by their own CPU time (user + system, measured per
# step), and the ten costliest compile steps compiled once more alone (the figure for one core, see the
# end); then the two halves' sum.
#
#   scripts/build-time.sh [commit]          VELMORA_BUILD_TIME_DIR=/tmp/x keeps the clone and the trees
#                                           there; VELMORA_BUILD_TIME_CORES=2,3 and VELMORA_BUILD_TIME_JOBS=1
#                                           measure on other cores or with other jobs;
#                                           VELMORA_BUILD_TIME_HALVES=ordinary (or sanitizer) measures one
#                                           half; VELMORA_BUILD_TIME_CONFIGURE adds configure options to
#                                           both (-DVELMORA_SANITIZE=ON alone: the sanitizer half);
#                                           CXX=g++ measures another compiler than clang 16
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
commit="${1:-HEAD}"
work="${VELMORA_BUILD_TIME_DIR:-$(mktemp -d)}"
cores="${VELMORA_BUILD_TIME_CORES:-0,1}"
jobs="${VELMORA_BUILD_TIME_JOBS:-2}"
read -r -a configure <<<"${VELMORA_BUILD_TIME_CONFIGURE:-}"
halves="${VELMORA_BUILD_TIME_HALVES:-ordinary sanitizer}"
if [[ " ${configure[*]} " == *" -DVELMORA_SANITIZE=ON "* ]]; then
    halves=sanitizer
    others=()
    for option in "${configure[@]}"; do [ "$option" = -DVELMORA_SANITIZE=ON ] || others+=("$option"); done
    configure=("${others[@]}")
fi

rm -rf "$work/src"
git clone --quiet --no-local "$root" "$work/src"
git -C "$work/src" checkout --quiet "$(git -C "$root" rev-parse "$commit")"

export CCACHE_DISABLE=1
export CXX="${CXX:-clang++-16}" # as scripts/build.sh
export QT_QPA_PLATFORM=offscreen
TIMEFORMAT='%R %U %S'
pinned=(taskset -c "$cores")

# Each compile and link step runs under /usr/bin/time, which appends "user system output peak-KiB" to
# the half's cpu.log.
cat >"$work/cpu-step.sh" <<'EOS'
#!/usr/bin/env bash
log="$1"; shift
out=""; prev=""
for arg in "$@"; do [[ "$prev" == "-o" ]] && out="$arg"; prev="$arg"; done
exec /usr/bin/time -a -o "$log" -f "%U %S $out %M" "$@"
EOS
chmod +x "$work/cpu-step.sh"

echo "measuring $(git -C "$work/src" log -1 --format='%h %s') in $work (cores $cores, $jobs jobs, $CXX ${configure[*]})"
# One half: configure, build and test into $work/<half>/ (its build tree, cpu.log, the outputs and the
# times of the build and of the tests, "wall user system" each).
measure() {
    local half="$1" dir="$work/$1"
    local options=("${configure[@]}")
    rm -rf "$dir" && mkdir -p "$dir"
    rm -rf "$work/build" # the single tree of earlier versions of this script
    if [ "$half" = sanitizer ]; then
        options+=(-DVELMORA_SANITIZE=ON)
        source "$work/src/scripts/sanitizers/options.sh"
    fi
    local launcher="$work/cpu-step.sh;$dir/cpu.log"
    echo "$half half, load before: $(cut -d' ' -f1-3 /proc/loadavg)"
    build() {
        "${pinned[@]}" cmake -S "$work/src" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            "-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher" "-DCMAKE_CXX_LINKER_LAUNCHER=$launcher" \
            "-DCCACHE_PROGRAM=$launcher" "${options[@]}" >/dev/null # older trees set their launcher from CCACHE_PROGRAM
        "${pinned[@]}" ninja -C "$dir/build" -j"$jobs" >"$dir/ninja.out"
    }
    # A failing test is reported below; the figures stand all the same. As scripts/test.sh and
    # sanitize.sh: twice as many test processes as jobs.
    suite() {
        (cd "$dir/build" && "${pinned[@]}" ctest -j"$((2 * jobs))" --output-on-failure \
            </dev/null >"$dir/ctest.out") || true
    }
    { time build 2>"$dir/errors.out"; } 2>"$dir/build.time" ||
        { tail -30 "$dir/ninja.out" "$dir/errors.out" 2>/dev/null; return 1; }
    { time suite 2>>"$dir/errors.out"; } 2>"$dir/tests.time"
    echo "$half half, load after:  $(cut -d' ' -f1-3 /proc/loadavg)"
}

# The figures of one half.
report() {
    local half="$1" dir="$work/$1"
    echo
    echo "== the $half half"
    cat "$dir/build.time" "$dir/tests.time" | awk '
        { w[NR] = $1; c[NR] = $2 + $3 }
        END {
            printf "wall time: %d min %02d s (build %d min %02d s, tests %d min %02d s)\n",
                (w[1] + w[2]) / 60, (w[1] + w[2]) % 60, w[1] / 60, w[1] % 60, w[2] / 60, w[2] % 60
            printf "CPU time: %.1f CPU-min (build %.1f, tests %.1f)\n", (c[1] + c[2]) / 60, c[1] / 60, c[2] / 60 }'
    grep -E 'tests passed|tests failed' "$dir/ctest.out" || true
    # "  7/441 Test  #77: journeys/Journeys/StockJourney ....   Passed  290.12 sec"
    awk '/Test +#[0-9]+: / && / sec$/ {
            t = $(NF - 1); all += t; n++
            if ($4 ~ /^journeys\//) { j += t; nj++; if (t > longest) { longest = t; name = $4 } } }
        END { if (n) printf "the journeys: %d of %d entries, %.0f s of the suite'"'"'s %.0f s of processes (%.0f%%); the longest %s %.0f s\n",
                  nj, n, j, all, 100 * j / all, name, longest }' "$dir/ctest.out"

    # .ninja_log: start and end in milliseconds, then the output; the last line per output wins. The lists
    # are cut with sed, which reads to the end: head would close the pipe early, which ends the script under
    # pipefail.
    awk -F'\t' 'NR > 1 { t[$4] = $2 - $1 } END {
        for (o in t) { sum += t[o]; n++ }
        printf "%d build steps, summed %.1f min\n", n, sum / 60000 }' "$dir/build/.ninja_log"
    echo "ten slowest steps (seconds):"
    awk -F'\t' 'NR > 1 { t[$4] = $2 - $1 } END { for (o in t) printf "%8.1f  %s\n", t[o] / 1000, o }' \
        "$dir/build/.ninja_log" | sort -rn | sed -n 1,10p
    awk '{ s += $1 + $2; n++ } END { printf "%d compile and link steps, %.1f CPU-min\n", n, s / 60 }' "$dir/cpu.log"
    echo "ten costliest steps (CPU seconds):"
    awk '{ printf "%8.1f  %s\n", $1 + $2, $3 }' "$dir/cpu.log" | sort -rn | sed -n 1,10p
    echo "the five links with the highest peak memory (MiB):"
    awk '$3 !~ /\.(o|pch)$/ && NF >= 4 { printf "%8.0f  %s\n", $4 / 1024, $3 }' "$dir/cpu.log" | sort -rn | sed -n 1,5p
    echo "build tree on disk: $(du -sh "$dir/build" | cut -f1)"
}

# The steps above ran two at a time beside the tests' and the linker's work, and a shared machine adds load
# of its own, so a step's figure there can be a fifth above what it costs. The ten costliest compile steps
# are compiled once more, one at a time on the first of the cores, and each gets the lower of its two
# figures (load only ever adds time): what it costs on one core. (After both halves, so that neither
# half's figures wait on it.)
alone() {
    local half="$1" dir="$work/$1"
    local first_core="${cores%%[,-]*}"
    echo
    echo "the $half half's ten costliest compile steps, the lower of the build's and an own run on core $first_core (CPU seconds):"
    # One pass over the compile database gives each step's command: "seconds output<TAB>command".
    awk '$3 ~ /\.o$/ { printf "%s %s\n", $1 + $2, $3 }' "$dir/cpu.log" | sort -rn | sed -n 1,10p |
        BUILD="$dir/build" python3 -c '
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
            (cd "$dir/build" && /usr/bin/time -f "%U %S" -o "$dir/alone.time" taskset -c "$first_core" \
                bash -c "$command" >/dev/null 2>&1) || continue
            awk -v o="$out" -v b="$before" '{ a = $1 + $2; printf "%8.1f  %s\n", (a < b ? a : b), o }' "$dir/alone.time"
        done | sort -rn
}

for half in $halves; do
    # Each half in a shell of its own: the sanitizers' options stay with their half.
    (measure "$half")
    report "$half"
done
if [ "$(wc -w <<<"$halves")" -gt 1 ]; then
    echo
    for half in $halves; do cat "$work/$half/build.time" "$work/$half/tests.time"; done | awk '
        { w += $1; c += $2 + $3 }
        END { printf "== both halves, one after the other: %d min %02d s wall, %.1f CPU-min\n", w / 60, w % 60, c / 60 }'
fi
for half in $halves; do alone "$half"; done
