#!/usr/bin/env bash
# Checks the Debian package made by scripts/package, then installs it and starts
# the installed program under Xvfb until its login page has loaded.
#   check-package.sh PACKAGE.deb [--system]
# With --system (as root: what CI does) the package is installed on this machine
# with apt-get, as a user would, and removed again afterwards; otherwise it is
# unpacked into a scratch root and started from there.
set -u
deb=$1 mode=${2:-scratch}
here=$(cd "$(dirname "$0")" && pwd)
fail=0
bad() { echo "FAIL: $*" >&2; fail=1; }

[ -s "$deb" ] || { echo "FAIL: no package at '$deb'" >&2; exit 1; }
deb=$(realpath "$deb")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tovipackage.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT

# What the package holds: the program and the companion, the private
# libraries, the shipped files, the translations and the desktop files;
# nothing of the build (tests, benchmarks, build-time tools).
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$scratch/files"
for f in /usr/bin/toviplan /usr/bin/toviplan-cli \
         /usr/lib/toviplan/libtoviCore.so.1 /usr/lib/toviplan/libtoviModel.so.1 \
         /usr/share/toviplan/toviopt.xml /usr/share/toviplan/toviDynVar.bin \
         /usr/share/toviplan/xml/library.xml /usr/share/toviplan/translations/toviplan_de.qm \
         /usr/share/toviplan/help/tovimanual.html /usr/share/toviplan/help/de/tovimanual.html \
         /usr/share/applications/org.toviplan.Toviplan.desktop \
         /usr/share/metainfo/org.toviplan.Toviplan.metainfo.xml \
         /usr/share/icons/hicolor/scalable/apps/toviplan.svg \
         /usr/share/icons/hicolor/256x256/apps/toviplan.png; do
    grep -qxF "$f" "$scratch/files" || bad "the package lacks $f"
done
grep -q '^/usr/share/toviplan/help/images/.*\.png$' "$scratch/files" || bad "the package lacks the manual's pictures"
grep -E '/(test_|bench_|fuzz_)|toviDynVarGen|toviOptGen|toviLibraryGen|/build/' "$scratch/files" \
    && bad "the package holds files of the build"

# Its dependencies were computed from what it links, name no library of its
# own, and every one is a package this system's archive knows.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for p in libqt6core6 libqt6widgets6 libqt6webenginewidgets6 libxml2 libxslt1.1 libsqlite3-0 libical3 \
         libcsv3 qt6-qpa-plugins; do
    grep -qE "(^|, )$p( |,|$)" <<<"$depends" || bad "Depends does not name $p"
done
grep -qi "tovi" <<<"$depends" && bad "Depends names a library of the package itself"
# (A machine whose package lists were cleaned fetches them first.)
if ! ls /var/lib/apt/lists/*_Packages* >/dev/null 2>&1 && [ "$(id -u)" = 0 ]; then
    apt-get update -qq >/dev/null 2>&1
fi
for p in $(sed 's/([^)]*)//g; s/[,|]/ /g' <<<"$depends"); do
    apt-cache show "$p" >/dev/null 2>&1 || bad "Depends names $p, which the archive does not know"
done

# toviopt.xml names the installed share folder.
dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/toviplan/toviopt.xml | grep -q /usr/share/toviplan \
    || bad "toviopt.xml does not name /usr/share/toviplan"

if [ "$mode" = --system ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y -qq "$deb" >"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log" >&2; bad "apt-get install"; }
    trap 'apt-get purge -y -qq toviplan >/dev/null 2>&1; rm -rf "$scratch"' EXIT
    root=
else
    dpkg-deb -x "$deb" "$scratch/root" || bad "dpkg-deb -x"
    root=$scratch/root
fi

# The installed program starts and shows its login page (a new user: no
# profiles yet), and the companion answers without a display.
program=$root/usr/bin/toviplan
out=$(TOVI_BENCH_EXIT_ON_LOGIN_PAGE=1 timeout 180 "$here/../isolated-env.sh" --xvfb "$program" 2>"$scratch/err")
rc=$?
grep -q "login page loaded" <<<"$out" || { cat "$scratch/err" >&2; bad "the installed program did not show its login page (exit $rc)"; }
"$here/../isolated-env.sh" "$root/usr/bin/toviplan-cli" --help >/dev/null 2>"$scratch/err" \
    || { cat "$scratch/err" >&2; bad "the installed toviplan-cli --help"; }

[ $fail -eq 0 ] && echo "package OK ($mode): $(basename "$deb")"
exit $fail
