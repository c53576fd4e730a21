#!/usr/bin/env bash
# At rest: the CPU the whole process tree uses (the program and its
# QtWebEngineProcess children: each process's CPU clock, read to the
# nanosecond by bench_cputime and printed in whole clock ticks) over a 30 s
# window, once the page is shown
# and the program has settled for 15 s. The engine does its own housekeeping
# about 5 and 9 s after a page has loaded (a frame, a few milliseconds per
# page, the bare window too), so the window starts after that.
#
# Watched, one after the other in this run:
#   toviplan on its login page (a profile exists, nobody logged in),
#   toviplan logged in on its home page (the TOVI_BENCH_LOGIN seam logs in
#   2 s after the login page has loaded, as a user would),
#   bench_webengine_floor (a bare Qt WebEngine window with one page): the
#   reference, what Qt WebEngine itself costs at rest.
# Goal: toviplan uses no tick in either state (0 ticks; the floor's ticks are
# printed beside it). Per thread, the threads that ran in the window are
# listed with their run time in milliseconds (/proc/<pid>/task/<tid>/schedstat),
# to find what still runs.
#
#   bench/idle/run.sh [build folder] [seconds]      (default: build 30)
#
# Needs a display; without one it runs itself again under xvfb-run. The
# programs run with a scratch HOME and XDG folders, never the user's. Exit
# status 0 whether the goal is met or not.
set -euo pipefail
TOP=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:-$TOP/build}" && pwd)
WINDOW=${2:-30}
SETTLE=15
GOAL=0

. "$TOP/bench/startup/env.sh"
tovi_bench_display "$0" "$BUILD" "$WINDOW"

APP="$BUILD/bin/toviplan"
FLOOR="$BUILD/bin/bench_webengine_floor"
PROFILE="$BUILD/bin/bench_idle_profile"
CPUTIME="$BUILD/bin/bench_cputime"
for p in "$APP" "$FLOOR" "$PROFILE" "$CPUTIME"; do
    [ -x "$p" ] || { echo "missing $p: build toviUI and the targets bench_webengine_floor, bench_idle_profile and bench_cputime" >&2; exit 1; }
done

tovi_bench_scratch toviidle
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

"$PROFILE" IdleBench idlepw

# The process and every process below it.
tree() {
    local all=() p stat rest
    for stat in /proc/[0-9]*/stat; do
        stat=$(cat "$stat" 2>/dev/null) || continue
        rest=${stat##*) }
        all+=("${stat%% *} ${rest#* }")
    done
    printf '%s\n' "${all[@]}" | awk -v root="$1" '
        { parent[$1] = $2 }
        END {
            keep[root] = 1; print root
            do {
                added = 0
                for (p in parent) if (!(p in keep) && (parent[p] in keep)) { keep[p] = 1; print p; added = 1 }
            } while (added)
        }'
}

# One line per thread of the tree: "pid/tid name nanoseconds" (the time it
# has run, from schedstat: finer than the ticks, so that a thread using less
# than a tick still shows).
thread_times() {
    local p t ns
    for p in $(tree "$1"); do
        for t in /proc/"$p"/task/[0-9]*; do
            read -r ns _ < "$t/schedstat" 2>/dev/null || continue
            echo "$p/${t##*/} $(tr ' ' '_' < "$t/comm" 2>/dev/null || echo '?') $ns"
        done
    done
}

# The nanoseconds of CPU the whole tree has used, ended threads included.
# (The per-process ticks of /proc/<pid>/stat are each rounded down, so their
# sum could step by a tick for a fraction of a millisecond.)
process_ns() {
    # shellcheck disable=SC2046
    "$CPUTIME" $(tree "$1")
}

# watch LABEL WAIT-FOR PROGRAM [VAR=VALUE...]: starts the program, waits for
# its line saying WAIT-FOR, lets it settle, counts the ticks over the window.
# Sets $ticks, $ms and $threads (the threads that ran, with their
# milliseconds).
watch() {
    local label=$1 line=$2 program=$3 out="$scratch/out" before after b a
    shift 3
    env "$@" "$program" > "$out" 2>/dev/null &
    pid=$!
    for _ in $(seq 600); do
        grep -q "^$line" "$out" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if ! grep -q "^$line" "$out"; then
        echo "$label: the page was not reported ($(head -c 200 "$out"))" >&2
        ticks=-1
        ms=?
        threads=
    else
        sleep "$SETTLE"
        # The threads' window inside the tree's.
        b=$(process_ns "$pid")
        before=$(thread_times "$pid")
        sleep "$WINDOW"
        after=$(thread_times "$pid")
        a=$(process_ns "$pid")
        ticks=$(((a - b) / (1000000000 / $(getconf CLK_TCK))))
        ms=$(awk -v d=$((a - b)) 'BEGIN { printf "%.1f", d / 1e6 }')
        # Threads born during the window count from 0.
        threads=$(join -a 2 -e 0 -o 0,2.2,1.3,2.3 <(echo "$before" | sort) <(echo "$after" | sort) |
            awk '{ d = ($4 - $3) / 1e6; if (d >= 0.05) printf "      %-16s %-22s %6.2f ms\n", $1, $2, d }')
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=
}

echo "at rest: CPU clock ticks of the whole process tree over ${WINDOW} s (after ${SETTLE} s to settle)"
watch "toviplan, login page" "login page loaded" "$APP" TOVI_BENCH_REPORT_PAGES=1
login_ticks=$ticks login_ms=$ms login_threads=$threads
watch "toviplan, home page" "home page loaded" "$APP" TOVI_BENCH_REPORT_PAGES=1 \
    TOVI_BENCH_LOGIN=IdleBench TOVI_BENCH_PASSWORD=idlepw
home_ticks=$ticks home_ms=$ms home_threads=$threads
watch "floor" "page loaded" "$FLOOR" TOVI_BENCH_STAY=1
floor_ticks=$ticks floor_ms=$ms floor_threads=$threads

verdict() { [ "$1" -ge 0 ] && [ "$1" -le "$GOAL" ] && echo met || echo MISSED; }
printf '  %-34s %6s ticks (%s ms)   goal %d: %s\n' "toviplan, login page" "$login_ticks" "$login_ms" "$GOAL" "$(verdict "$login_ticks")"
[ -n "$login_threads" ] && echo "$login_threads"
printf '  %-34s %6s ticks (%s ms)   goal %d: %s\n' "toviplan, home page (logged in)" "$home_ticks" "$home_ms" "$GOAL" "$(verdict "$home_ticks")"
[ -n "$home_threads" ] && echo "$home_threads"
printf '  %-34s %6s ticks (%s ms)   (reference)\n' "bench_webengine_floor" "$floor_ticks" "$floor_ms"
[ -n "$floor_threads" ] && echo "$floor_threads"
echo "  (a clock tick is 1/$(getconf CLK_TCK) s)"
