#!/usr/bin/env bash
# The .ts sources hold every text the code marks for translation: lupdate run
# over the code into a copy must leave the copy as it is. When this fails, run
#   cmake --build build --target update_translations
# and translate what it added.
#   check-fresh.sh LUPDATE SOURCE-DIR FOLDER...
set -u
lupdate=$1 top=$2
shift 2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tovits.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
cd "$top" || exit 1
dirs=()
for d in "$@"; do [ -d "$d" ] && dirs+=("$d"); done
fail=0
for ts in translations/toviplan_*.ts; do
    cp "$ts" "$scratch/"
    copy="$scratch/$(basename "$ts")"
    # The English catalogue holds only the plural forms of counted texts.
    only=()
    [ "$(basename "$ts")" = toviplan_en.ts ] && only=(-pluralonly)
    "$lupdate" -silent -locations none -no-obsolete "${only[@]}" -extensions cpp,h "${dirs[@]}" -ts "$copy" >/dev/null
    if ! diff -u "$ts" "$copy"; then
        echo "FAIL: $ts is behind the code (see the differences above)" >&2
        fail=1
    fi
done
exit $fail
