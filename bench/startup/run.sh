#!/usr/bin/env bash
# Start-up benchmark: time from process start to "login page loaded" of
# toviplan, against the floor program (a bare Qt WebEngine window loading one
# resource page), both measured in this run, alternately, several times each.
# Prints both medians, their ratio and the goal (ratio <= 1.25, with the
# module pages still loading only when first shown): "met" or "MISSED".
#
#   bench/startup/run.sh [build folder] [runs]      (default: build 9)
#
# Needs a display; without one it runs itself again under xvfb-run. The
# programs run with a scratch HOME and XDG folders, never the user's.
set -euo pipefail
TOP=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:-$TOP/build}" && pwd)
RUNS=${2:-9}
GOAL=1.25

. "$TOP/bench/startup/env.sh"
tovi_bench_display "$0" "$BUILD" "$RUNS"

APP="$BUILD/bin/toviplan"
FLOOR="$BUILD/bin/bench_webengine_floor"
for p in "$APP" "$FLOOR"; do
    [ -x "$p" ] || { echo "missing $p: build the targets toviUI and bench_webengine_floor" >&2; exit 1; }
done

tovi_bench_scratch tovibench
trap 'rm -rf "$scratch"' EXIT

# One timed start: prints the milliseconds the program reported.
once() {
    local out
    out=$(TOVI_BENCH_T0_NS=$(date +%s%N) TOVI_BENCH_EXIT_ON_LOGIN_PAGE=1 timeout 60 "$1" 2>/dev/null) || true
    echo "$out" | sed -n 's/.* after \([0-9.]*\) ms$/\1/p' | head -n 1
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Warm the disk cache and the shader caches first; not counted.
once "$FLOOR" > /dev/null
once "$APP" > /dev/null

app_times=()
floor_times=()
for _ in $(seq "$RUNS"); do
    f=$(once "$FLOOR")
    a=$(once "$APP")
    [ -n "$f" ] && floor_times+=("$f")
    [ -n "$a" ] && app_times+=("$a")
done
if [ ${#app_times[@]} -eq 0 ] || [ ${#floor_times[@]} -eq 0 ]; then
    echo "a program did not report its page (runs: app ${#app_times[@]}, floor ${#floor_times[@]})" >&2
    exit 1
fi

app_median=$(printf '%s\n' "${app_times[@]}" | median)
floor_median=$(printf '%s\n' "${floor_times[@]}" | median)
ratio=$(awk -v a="$app_median" -v f="$floor_median" 'BEGIN { printf "%.2f", a / f }')
verdict=$(awk -v r="$ratio" -v g="$GOAL" 'BEGIN { print (r <= g) ? "met" : "MISSED" }')

echo "start-up to the login page, median of ${#app_times[@]} / ${#floor_times[@]} runs"
printf '  toviplan               %8.1f ms   (%s)\n' "$app_median" "${app_times[*]}"
printf '  bench_webengine_floor  %8.1f ms   (%s)\n' "$floor_median" "${floor_times[*]}"
echo "  ratio $ratio, goal <= $GOAL: $verdict"
