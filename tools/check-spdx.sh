#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lists the tracked source, script and build files that do not name their licence with the line
# "SPDX-License-Identifier: GPL-3.0-or-later" among their first lines, and fails when there is
# one. Data is not asked for a line: the simulator's scripts and their expected output (compared
# byte for byte), the fuzzers' seeds, the rules text the player reads, package lists, the
# licence itself and the README. Pictures and sounds are drawn at build time and not tracked.
#
#   tools/check-spdx.sh [FOLDER]     (default: the checkout this script lies in)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
line='SPDX-License-Identifier: GPL-3.0-or-later'

# Source by its name; scripts also by their first line.
wanted() {
    case $1 in
    *.cpp | *.h | *.in | *.cmake | */CMakeLists.txt | CMakeLists.txt | *.py | *.sh | *.supp) return 0 ;;
    .clang-format | debian/rules | debian/control | debian/*.install | debian/*.lintian-overrides |\
        debian/*.links | debian/*.manpages | debian/*.docs) return 0 ;;
    esac
    [ -f "$1" ] && head -c 2 -- "$1" | grep -q '^#!'
}

missing=0
while IFS= read -r -d '' file; do
    wanted "$file" || continue
    if ! head -n 5 -- "$file" | grep -qF "$line"; then
        echo "$file"
        missing=$((missing + 1))
    fi
done < <(git ls-files -z)
if [ "$missing" -gt 0 ]; then
    echo "check-spdx: $missing files lack the line \"$line\"" >&2
    exit 1
fi
