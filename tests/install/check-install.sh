#!/usr/bin/env bash
# Installs the build tree into a scratch root (DESTDIR) under a prefix that is
# not the configured one, then checks what arrived: the program, its private
# libraries found through its RPATH and not from the build tree, the share
# folder with a toviopt.xml naming the installed folder, the tools, the tools'
# header, and the desktop files, which must pass the freedesktop validators;
# then starts the installed program until its login page has loaded.
#   check-install.sh CMAKE BUILD-DIR LIB-SUBDIR SHARE-SUBDIR LIB-TO-SHARE DATADIR BINDIR INCLUDEDIR
set -u
cmake=$1 build=$2 libsub=$3 sharesub=$4 lib_to_share=$5 datadir=$6 bindir=$7 incdir=$8

fail=0
bad() { echo "FAIL: $*" >&2; fail=1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/toviinstall.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
prefix=/opt/tovi-install-check
root=$scratch/root$prefix

if ! DESTDIR=$scratch/root "$cmake" --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
    cat "$scratch/install.log" >&2
    echo "FAIL: cmake --install" >&2
    exit 1
fi

app_id=org.toviplan.Toviplan
for f in "$bindir/toviplan" "$bindir/toviplan-cli" "$libsub/libtoviCore.so" "$libsub/libtoviData.so" "$libsub/libtoviLogin.so" \
         "$libsub/libtoviModel.so" "$libsub/libtoviCtrls.so" "$libsub/libtoviLoginUi.so" \
         "$sharesub/toviopt.xml" "$sharesub/toviDynVar.bin" "$sharesub/xml/library.xml" \
         "$sharesub/help/tovimanual.html" "$sharesub/help/de/tovimanual.html" \
         "$incdir/toviplan/toviTool.h" \
         "$datadir/applications/$app_id.desktop" "$datadir/metainfo/$app_id.metainfo.xml" \
         "$datadir/icons/hicolor/scalable/apps/toviplan.svg" \
         "$datadir/icons/hicolor/48x48/apps/toviplan.png" "$datadir/icons/hicolor/256x256/apps/toviplan.png"; do
    [ -s "$root/$f" ] || bad "missing $f"
done
[ -x "$root/$bindir/toviplan" ] || bad "the program is not executable"
ls "$root/$sharesub/tools/"*.so >/dev/null 2>&1 || bad "no tools in $sharesub/tools"
ls "$root/$sharesub/help/images/"*.png >/dev/null 2>&1 || bad "no pictures in $sharesub/help/images"
# Nothing of ours in the shared library folder itself.
ls "$root/$libsub/../"libtovi* >/dev/null 2>&1 && bad "libraries outside the private folder"

# The PNG icons have the size their folder says.
for size in 48 256; do
    png="$root/$datadir/icons/hicolor/${size}x${size}/apps/toviplan.png"
    dims=$(od -An -tu1 -j16 -N8 "$png" 2>/dev/null | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$dims" = "${size}x${size}" ] || bad "$png is $dims, not ${size}x${size}"
done

# toviCore finds the share folder beside its own library folder.
[ -f "$root/$libsub/$lib_to_share/toviopt.xml" ] || bad "$libsub/$lib_to_share does not lead to the share folder"
# The resource-centre address follows the prefix given at install time.
grep -q "$prefix/$sharesub" "$root/$sharesub/toviopt.xml" || bad "toviopt.xml does not name $prefix/$sharesub"
grep -q "$build" "$root/$sharesub/toviopt.xml" && bad "toviopt.xml names the build tree"

# Every library of ours resolves from the installed private folder; nothing
# resolves from the build tree or stays unresolved.
check_links() {
    local file=$1 out
    out=$(env -u LD_LIBRARY_PATH ldd "$file" 2>&1) || { bad "ldd $file: $out"; return; }
    if grep -q "not found" <<<"$out"; then bad "unresolved in $file:"$'\n'"$out"; fi
    if grep -qF "$build" <<<"$out"; then bad "$file loads from the build tree:"$'\n'"$out"; fi
    while read -r lib; do
        case "$lib" in
            "$root/$libsub/"*) ;;
            *) bad "$file takes a library of ours from $lib" ;;
        esac
    done < <(awk '/libtovi/ {print $3}' <<<"$out" | xargs -r realpath)
}
check_links "$root/$bindir/toviplan"
check_links "$root/$bindir/toviplan-cli"
# The command-line companion runs from the installed folder alone.
env -u LD_LIBRARY_PATH "$root/$bindir/toviplan-cli" --version | grep -q "^toviplan-cli " \
    || bad "the installed toviplan-cli does not run"
env -u LD_LIBRARY_PATH ldd "$root/$bindir/toviplan" | awk '/libtoviCore/ {print $3}' | xargs -r realpath \
    | grep -q "^$root/$libsub/libtoviCore.so" || bad "the program does not load toviCore from $libsub"
for lib in "$root/$libsub/"*.so "$root/$sharesub/tools/"*.so; do
    check_links "$lib"
done
# No absolute search path of the build machine stays in what is installed.
for f in "$root/$bindir/toviplan" "$root/$bindir/toviplan-cli" "$root/$libsub/"*.so; do
    rpath=$(readelf -d "$f" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]/\2/p')
    case "$rpath" in
        *'$ORIGIN'*) ;;
        *) bad "$f has search path '$rpath'" ;;
    esac
    grep -q ":/" <<<":$rpath" && bad "$f has an absolute search path '$rpath'"
done

# The installed program starts from the scratch prefix (a new user: no
# profiles) and shows its login page: its libraries, its shipped files and
# its compiled-in pages are all found where they were installed.
out=$(env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen TOVI_BENCH_EXIT_ON_LOGIN_PAGE=1 \
      timeout 120 "$root/$bindir/toviplan" 2>"$scratch/program.log")
grep -q "login page loaded" <<<"$out" || { tail -20 "$scratch/program.log" >&2; bad "the installed program did not show its login page"; }
echo "installed program: ${out%%$'\n'*}"

desktop-file-validate "$root/$datadir/applications/$app_id.desktop" || bad "desktop-file-validate"
appstreamcli validate --no-net "$root/$datadir/metainfo/$app_id.metainfo.xml" || bad "appstreamcli validate"

[ $fail -eq 0 ] && echo "installed layout OK"
exit $fail
