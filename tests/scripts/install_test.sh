#!/usr/bin/env bash
# Installs the built game into a temporary prefix and plays a headless match there, with no
# path back to the source tree; without its content the installed game says where it looked.
set -euo pipefail
build="$1"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
unset STRIKEPOINT_CONTENT
cmake --install "$build" --prefix "$prefix" >/dev/null
[ -f "$prefix/share/strikepoint/guns.json" ] || { echo "FAIL: content not installed"; exit 1; }
cd "$prefix"
out=$("$prefix/bin/strikepoint" --headless --autoplay --mode campaign --map 1 --seconds 120 \
    --seed 3 --data-dir "$prefix/save")
line=$(tail -n 1 <<<"$out")
grep -q '"result":"won"' <<<"$line" || { echo "FAIL: no won match: $line"; exit 1; }
"$prefix/bin/strikepoint" --version | grep -q '^strikepoint [0-9]' || { echo "FAIL: version"; exit 1; }

mv "$prefix/share/strikepoint" "$prefix/share/elsewhere"
if err=$("$prefix/bin/strikepoint" --headless --seconds 1 2>&1); then
    echo "FAIL: ran without its content"
    exit 1
fi
grep -qF "looked in $prefix/share/strikepoint" <<<"$err" || { echo "FAIL: $err"; exit 1; }
STRIKEPOINT_CONTENT="$prefix/share/elsewhere" "$prefix/bin/strikepoint" --headless --mode tdm \
    --seconds 5 --data-dir "$prefix/save" >/dev/null || { echo "FAIL: override"; exit 1; }
echo ok
