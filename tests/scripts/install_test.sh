#!/usr/bin/env bash
# Installs the built game into a temporary prefix and plays a headless match there, with no
# path back to the source tree; a window run finds the window module there; without its
# content the installed game says where it looked.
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

# Headless, the game maps none of the window's libraries; a window run finds its module (the
# run then stops for want of a display, which the module says).
if ldd "$prefix/bin/strikepoint" | grep -E 'libSDL2|libepoxy|libfreetype|libX11|libpulse'; then
    echo "FAIL: the headless game links the window's libraries"
    exit 1
fi
module=$(find "$prefix" -name strikepoint-window.so)
[ -n "$module" ] || { echo "FAIL: window module not installed"; exit 1; }
window_run() {
    status=0
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
        ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$prefix/bin/strikepoint" --seconds 1 \
        --data-dir "$prefix/save" 2>&1 >/dev/null) || status=$?
    [ "$status" = 2 ] && grep -qF "$1" <<<"$err" || { echo "FAIL: window run: $status $err"; exit 1; }
}
window_run "no display"
# Without its module, or with a damaged one, a window run says so and a headless run plays on.
mv "$module" "$module.off"
window_run "window module is missing"
echo "not a library" >"$module"
window_run "window module does not load"
"$prefix/bin/strikepoint" --headless --seconds 1 --data-dir "$prefix/save" >/dev/null ||
    { echo "FAIL: headless without the window module"; exit 1; }
mv "$module.off" "$module"

mv "$prefix/share/strikepoint" "$prefix/share/elsewhere"
if err=$("$prefix/bin/strikepoint" --headless --seconds 1 2>&1); then
    echo "FAIL: ran without its content"
    exit 1
fi
grep -qF "looked in $prefix/share/strikepoint" <<<"$err" || { echo "FAIL: $err"; exit 1; }
STRIKEPOINT_CONTENT="$prefix/share/elsewhere" "$prefix/bin/strikepoint" --headless --mode tdm \
    --seconds 5 --data-dir "$prefix/save" >/dev/null || { echo "FAIL: override"; exit 1; }
echo ok
