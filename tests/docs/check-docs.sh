#!/usr/bin/env bash
# Fails when the developer documentation names a file or a class/function of
# ours that is not in the tree, so the docs cannot drift from the code.
#
#   tests/docs/check-docs.sh [--root DIR] [--docs DIR]
#
# Without --docs it reads README.md, CONTRIBUTING.md and docs/**/*.md of the
# root; with --docs it reads every *.md under DIR instead (the test uses this
# to show that a made-up name is caught).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
docs_dir=
while [[ $# -gt 0 ]]; do
    case $1 in
    --root) root=$(cd "$2" && pwd); shift 2 ;;
    --docs) docs_dir=$2; shift 2 ;;
    *) echo "usage: $0 [--root DIR] [--docs DIR]" >&2; exit 2 ;;
    esac
done
cd "$root"

if [[ -n $docs_dir ]]; then
    mapfile -t files < <(find "$docs_dir" -name '*.md' | sort)
else
    files=()
    for top in README.md CONTRIBUTING.md; do
        [[ -f $top ]] && files+=("$top")
    done
    mapfile -t -O ${#files[@]} files < <(find docs -name '*.md' | sort)
fi
[[ ${#files[@]} -gt 0 ]] || { echo "no documentation files found" >&2; exit 2; }

# Paths the docs name that are not files of the tree, by design:
# - what the program creates in a profile folder and in the user's folders;
# - the installed layout under the installation prefix;
# - the files of the installed share folder, named as the program finds them;
# - addresses inside the Resource Center catalogue, relative to the catalogue;
# - files of the build tree, which is never part of the tree.
ignored='^(build|build-asan)/
^(modsw|modsd|modsc|pictures|thumbs)/
^(bin|lib|include|share/toviplan|share/applications|share/metainfo|share/icons|scalable)/
^(xml|soft|library|tools|help|rescenter)/
^templates/'

# Names of ours defined in the code, tests, scripts and build files.
code_dirs=(app cli core ctrls data login loginui model tools tests bench scripts cmake share)
name_re='\b(CTovi[A-Za-z0-9_]+|tovi[A-Z][A-Za-z0-9_]*)\b'
known=$(grep -rhoE "$name_re" "${code_dirs[@]}" CMakeLists.txt 2>/dev/null | sort -u)

top_dirs=" $(find . -mindepth 1 -maxdepth 1 -type d ! -name '.git' ! -name 'build*' -printf '%f ') "
missing=()

for file in "${files[@]}"; do
    # Split into words at blanks, quotes, backticks and brackets; a word
    # that is a repository path is checked against the tree.
    while IFS= read -r word; do
        word=${word%.}
        [[ $word == */* ]] || continue
        [[ $word =~ ^[A-Za-z0-9_][A-Za-z0-9_.+-]*(/[A-Za-z0-9_.+-]+)*/?$ ]] || continue
        first=${word%%/*}
        last=${word##*/}
        if [[ $word != */ && ! $last =~ \.[A-Za-z][A-Za-z0-9]*$ && $top_dirs != *" $first "* ]]; then
            continue # "kg/lb", "and/or": not a path
        fi
        grep -qE "$ignored" <<<"$word" && continue
        [[ -e $word || -e $(dirname "$file")/$word ]] || missing+=("$file: no such file or folder: $word")
    done < <(tr -s "[:space:]\`\"'(),;:[]|<>" '\n' <"$file" | sort -u)

    while IFS= read -r name; do
        grep -qxF "$name" <<<"$known" || missing+=("$file: no such name in the code: $name")
    done < <(grep -ohE "$name_re" "$file" | sort -u)
done

if [[ ${#missing[@]} -gt 0 ]]; then
    printf '%s\n' "${missing[@]}"
    echo "${#missing[@]} name(s) in the documentation do not exist in the tree" >&2
    exit 1
fi
echo "documentation: ${#files[@]} files, every path and name exists"
