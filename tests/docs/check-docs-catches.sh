#!/usr/bin/env bash
# Shows that check-docs.sh catches what it is for: documents naming a class
# or a file that does not exist fail and name the culprit, one naming only
# what exists passes. The made-up names are put together at run time so that
# this script itself does not define them.
set -euo pipefail

check=$(dirname "$0")/check-docs.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# expect <exit code> <text the output must hold> <document text>
expect() {
    local want=$1 needle=$2 text=$3 got=0 out
    rm -rf "$scratch/docs" && mkdir -p "$scratch/docs/sub"
    printf '%s\n' "$text" >"$scratch/docs/sub/page.md"
    out=$("$check" --docs "$scratch/docs" 2>&1) || got=$?
    if [[ $got -ne $want || $out != *"$needle"* ]]; then
        echo "FAIL: for \"$text\" expected exit $want and \"$needle\", got exit $got:"
        echo "$out"
        failures=$((failures + 1))
    fi
}

ghost="CTovi""NoSuchThing"
expect 0 "every path and name exists" 'The lock is `CToviProfileLock` (`core/CToviProfileLock.h`), see `scripts/test` and `tests/`.'
expect 1 "no such name in the code: $ghost" "The sheet is drawn by \`$ghost\`."
expect 1 "no such name in the code: tovi""MadeUpHelper" "Call tovi""MadeUpHelper() first."
expect 1 "no such file or folder: core/NoSuchFile.cpp" 'Read `core/NoSuchFile.cpp`.'
expect 1 "no such file or folder: scripts/tset" 'Run scripts/tset.'
expect 1 "no such file or folder: model/nosuchfolder/" 'See model/nosuchfolder/ for it.'
# Not repository paths: units, URLs, the build tree and what users create.
expect 0 "every path and name exists" 'In kg/lb, https://example.org/a/b.html, `build/bin/toviplan`, `modsc/042006`.'

[[ $failures -eq 0 ]] && echo "check-docs catches missing names and paths"
exit $((failures > 0))
