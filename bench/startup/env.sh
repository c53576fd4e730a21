# Sourced by the benchmark scripts that run the program with its windows
# (startup/run.sh, idle/run.sh).

# tovi_bench_display SCRIPT ARGS...: without a display, runs SCRIPT ARGS
# again under xvfb-run (and does not come back).
tovi_bench_display() {
    if [ -z "${DISPLAY:-}" ] && [ -z "${TOVI_BENCH_UNDER_XVFB:-}" ]; then
        export TOVI_BENCH_UNDER_XVFB=1
        exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
    fi
}

# tovi_bench_scratch NAME: makes a scratch folder ($scratch) and points HOME
# and the XDG folders into it, so the programs never see the user's data.
# The caller removes it.
tovi_bench_scratch() {
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
    mkdir -p "$scratch"/{home,data,config,cache,runtime}
    chmod 700 "$scratch/runtime"
    export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config"
    export XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime"
    unset QT_QPA_PLATFORM
    if [ "$(id -u)" = 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
}
