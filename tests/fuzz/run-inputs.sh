#!/usr/bin/env bash
# Runs a fuzz target once over every input kept for it (its seed corpus and
# the inputs that once crashed it), without fuzzing:
#   run-inputs.sh program corpus-folder regression-folder
set -u
program=$1
shift
inputs=()
for folder in "$@"; do
    [ -d "$folder" ] || continue
    while IFS= read -r -d '' f; do inputs+=("$f"); done < <(find "$folder" -type f ! -name '.*' -print0 | sort -z)
done
if [ ${#inputs[@]} -eq 0 ]; then
    echo "no inputs for $program"
    exit 0
fi
# Given files (not folders), libFuzzer runs each once and stops.
exec "$program" "${inputs[@]}"
