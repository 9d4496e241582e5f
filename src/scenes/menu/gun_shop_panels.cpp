// A stand-in gun shop until the shop's own panels arrive: the shop component, a title and a
// play button that loads the chosen match the way the shop's play does.
#include "scenes/menu/gun_shop_panels.h"

#include "engine/core/engine.h"
#include "frontend/GunSelection.h"
#include "scenes/hud/ui_factory.h"
#include "store/keys.h"
#include "store/map_table.h"

namespace sp {

using namespace ui_anchor;
using namespace menu_style;

void build_gun_shop_panels(MenuScene& m) {
    GameObject& panel = *m.menu.gunSelection;
    m.systems.add_component<GunSelection>();
    ui_text(m.scene, "Title", panel, {kTop, {800, 70}, {0, -24}}, "LOADOUT", 44,
            TextAnchor::MiddleCenter, kAccent)
        .font_style = FontStyle::Bold;
    ui_text(m.scene, "Ready", panel, {kLeft, {520, 60}, {60, 0}}, "Your loadout is ready.", 30,
            TextAnchor::MiddleLeft, kText);
    Button& play = ui_button(m.scene, "GunPlayButton", panel, {kBottomRight, {220, 70}, {-30, 20}},
                             "PLAY", kPlay);
    play.on_click.add_listener([levels = Ref<LevelSelection>(m.levels)] {
        if (LevelSelection::currentMode == GameMode::TDM) {
            if (LevelSelection* l = levels.get()) l->StartTDMGamePlay();
            return;
        }
        scenes().load_scene(saved_map_scene_name(prefs().get_int(keys::CurrentMap)));
    });
}

}  // namespace sp
