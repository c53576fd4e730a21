#!/usr/bin/env bash
# check-layers.sh FILE...
#
# Fails when any of the given libraries or programs loads, directly or through
# the libraries it needs, a library of the window layers (Qt Gui, Widgets,
# Multimedia, OpenGL, Quick, Svg, PrintSupport or WebEngine). Reads what the
# dynamic loader would load (ldd), and each file's own NEEDED entries, so a
# dependency missing from this machine is still seen.
set -uo pipefail
forbidden='libQt6(Gui|Widgets|Multimedia[A-Za-z]*|OpenGL[A-Za-z]*|Quick[A-Za-z]*|Svg[A-Za-z]*|PrintSupport|WebEngine[A-Za-z]*)\.so'
status=0
for file in "$@"; do
    if [ ! -e "$file" ]; then
        echo "missing: $file"
        status=1
        continue
    fi
    found=$( { readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; ldd "$file" | awk '{print $1}'; } |
        grep -E "$forbidden" | sort -u)
    if [ -n "$found" ]; then
        echo "$(basename "$file") must not load:" $found
        status=1
    else
        echo "$(basename "$file"): no window libraries"
    fi
done
exit $status
