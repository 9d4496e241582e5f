#!/usr/bin/env bash
# The layer check passes a clean tree and names every include that runs up a layer.
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check_layers"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
plant() {
    mkdir -p "$tree/src/$(dirname "$1")"
    printf '%s\n' "$2" >>"$tree/src/$1"
}
plant engine/core/scene.h '#include "engine/core/ref.h"'
plant kit/shooter/firer.cpp '#include "engine/core/scene.h"'
plant weapons/gun.cpp '#include "match/GameManager.h"'
plant scenes/map.cpp '#include "weapons/gun.h"'
plant app/window_front_end.cpp '#include "render/window.h"'
plant app/window_front_end.cpp '#include <SDL2/SDL.h>'
"$check" "$tree" || { echo "FAIL: a clean tree was refused"; exit 1; }

plant engine/core/scene.cpp '#include "match/GameManager.h"'
plant kit/shooter/firer.h '  #  include "scenes/map.h"'
plant weapons/gun.h '#include "bots/NPCBrain.h"'
plant match/score.cpp '#include <SDL2/SDL.h>'
plant content/maps.cpp '#include "engine/util/log.h"'
plant app/main.cpp '#include "render/window.h"'
plant app/main.cpp '#include <SDL2/SDL.h>'
if out=$("$check" "$tree"); then
    echo "FAIL: upward includes passed"
    exit 1
fi
for want in 'src/engine/core/scene.cpp:1: engine may not include "match/GameManager.h"' \
    'src/kit/shooter/firer.h:1: kit may not include "scenes/map.h"' \
    'src/weapons/gun.h:1: weapons may not include "bots/NPCBrain.h"' \
    'src/match/score.cpp:1: match may not include <SDL2/SDL.h>' \
    'src/content/maps.cpp:1: content may not include "engine/util/log.h"' \
    'src/app/main.cpp:1: app may not include "render/window.h"' \
    'src/app/main.cpp:2: app may not include <SDL2/SDL.h>'; do
    grep -qF "$want" <<<"$out" || { echo "FAIL: missing: $want"; echo "$out"; exit 1; }
done
[ "$(grep -c 'may not include' <<<"$out")" = 7 ] || { echo "FAIL: extra lines"; echo "$out"; exit 1; }
echo "ok"
