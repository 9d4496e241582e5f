#include "scenes/main_menu_scene.h"

#include "scenes/ui_factory.h"
#include "store/saved_store.h"

namespace sp {

void build_main_menu_scene(Scene& scene) {
    if (store::first_run_pending()) store::run_first_time_setup();
    GameObject& canvas = ui_canvas(scene, "MenuCanvas", nullptr);
    GameObject& menu = ui_panel(scene, "MainMenu", canvas);
    ui_text(scene, "Title", menu, {ui_anchor::kCenter, {800, 120}, {0, 0}}, "Main Menu", 64);
}

}  // namespace sp
