// The gun shop's part of the "MainMenu" scene: the shop and the quick gun screen from the gun
// catalogue, wired to the menu's panels, and the main panel's button to the quick screen.
#include "scenes/menu/gun_shop_panels.h"

#include "content/gun_catalogue.h"
#include "engine/ui/scene_refs.h"
#include "scenes/hud/ui_factory.h"
#include "scenes/shop/gun_shop_builder.h"

namespace sp {

using namespace ui_anchor;
using namespace menu_style;

namespace {

// The quick screen has no caller of its own: the main panel opens it with the stage.
void add_quick_button(MenuScene& m, GunSelection1& screen) {
    if (!m.menu.mainMenuPanel) return;
    Button& quick = ui_button(m.scene, "QuickGunsButton", *m.menu.mainMenuPanel,
                              {kRight, {360, 60}, {-40, -330}}, "QUICK GUNS", kCard);
    quick.on_click.add_listener(
        [menu = Ref<MainMenuManager>(m.menu), panel = Ref<GameObject>(screen.game_object())] {
            MainMenuManager* mm = menu.get();
            if (!mm || !panel) return;
            MainMenuManager::isStoreClicked = true;  // its play and back return to this panel
            set_shown(mm->mainMenuPanel, false);
            set_shown(mm->menu_player, false);
            set_shown(mm->GunsModleObject, true);
            panel->set_active(true);
        });
    // Back on the main panel, the soldier takes the stage again.
    if (Transform* back = screen.game_object().transform().find("QuickBackButton"))
        if (auto* button = back->game_object().get_component<Button>())
            button->on_click.add_listener([menu = Ref<MainMenuManager>(m.menu)] {
                MainMenuManager* mm = menu.get();
                if (!mm || !mm->mainMenuPanel || !mm->mainMenuPanel->active_self()) return;
                set_shown(mm->menu_player, true);
                set_shown(mm->GunsModleObject, false);
            });
}

}  // namespace

void build_gun_shop_panels(MenuScene& m) {
    const GunCatalogue catalogue = load_gun_catalogue();
    const GunShopPlaces places{m.systems, m.canvas, *m.menu.gunSelection, m.overlay,
                               *m.menu.GunsModleObject};
    GunSelection& shop = build_gun_shop(m.scene, places, catalogue);
    shop.mainMenuPanel = m.menu.mainMenuPanel;
    shop.mapSelectionPanel = m.menu.MapSelection;

    GunSelection1& screen = build_quick_gun_screen(m.scene, places, catalogue);
    screen.mainMenuPanel = m.menu.mainMenuPanel;
    screen.mapSelectionPanel = m.menu.MapSelection;
    add_quick_button(m, screen);
}

}  // namespace sp
