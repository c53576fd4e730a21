# Shared by scripts/run and scripts/test: installs what is missing, then builds.
set -euo pipefail
TOP=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="${TOVI_BUILD_DIR:-$TOP/build}"
# The checking build: the libraries without windows, their tests and the fuzz
# targets, and the window controls with their tests, under AddressSanitizer
# and UndefinedBehaviorSanitizer (clang).
CHECK_BUILD="${TOVI_CHECK_BUILD_DIR:-$TOP/build-asan}"
JOBS="${TOVI_JOBS:-$(nproc)}"

PACKAGES=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-webengine-dev-tools qt6-svg-dev
    libgl-dev clang-format clang-tidy
    libxml2-dev libxslt1-dev libsqlite3-dev libical-dev libcsv-dev sqlite3
    libgtest-dev libgmock-dev libbenchmark-dev libssl-dev
    xvfb xauth poppler-utils clang libclang-rt-14-dev
    qt6-image-formats-plugins libexif-dev xdg-utils
    librsvg2-bin desktop-file-utils appstream
    libqt6svg6 # the SVG icon engine that draws the shipped fallback icons
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n dpkg-dev
)

tovi_install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Run as root:" >&2
        echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

tovi_build() {
    cmake -S "$TOP" -B "$BUILD" -DCMAKE_BUILD_TYPE="${TOVI_BUILD_TYPE:-RelWithDebInfo}" "$@"
    cmake --build "$BUILD" -j "$JOBS"
}

tovi_build_checking() {
    cmake -S "$TOP" -B "$CHECK_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DTOVI_WINDOW_FREE_ONLY=ON -DTOVI_CHECK_CTRLS=ON -DTOVI_FUZZ=ON "$@"
    cmake --build "$CHECK_BUILD" -j "$JOBS"
}

# What the sanitizers do on a report: stop with a stack, and find leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:halt_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
