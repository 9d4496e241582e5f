// The gun shop's part of the "MainMenu" scene: the shop and the quick gun screen from the gun
// catalogue, wired to the menu's panels, and the map panel's button to the quick screen.
#include "scenes/menu/gun_shop_panels.h"

#include "content/gun_catalogue.h"
#include "engine/ui/scene_refs.h"
#include "scenes/content_service.h"
#include "scenes/hud/ui_factory.h"
#include "scenes/shop/gun_shop_builder.h"

namespace sp {

using namespace ui_anchor;
using namespace menu_style;

namespace {

// Where the menu's header stays on over the shop it already shows the balances, and the shop's
// own top bar would peek out around it; where the header goes, the bar takes its place.
class TopBarUnderHeader : public Component {
  public:
    Ref<GameObject> bar;
    Ref<GameObject> header;

  protected:
    void late_update() override {
        if (!bar) return;
        const bool wanted = !(header && header->active_in_hierarchy());
        if (bar->active_self() != wanted) bar->set_active(wanted);
    }
};

// The quick screen has no caller of its own: the map panel opens it for the chosen map, its
// play loads that map and its back shows the map panel again.
void add_quick_button(MenuScene& m, GunSelection1& screen) {
    if (!m.menu.MapSelection) return;
    Button& quick = ui_button(m.scene, "QuickGunsButton", *m.menu.MapSelection,
                              {kBottomRight, {220, 70}, {-270, 20}}, "QUICK GUNS", kButton);
    const Ref<GameObject> panel = screen.game_object();
    quick.on_click.add_listener([menu = Ref<MainMenuManager>(m.menu), panel] {
        MainMenuManager* mm = menu.get();
        if (!mm || !panel) return;
        set_shown(mm->MapSelection, false);
        set_shown(mm->GunsModleObject, true);
        panel->set_active(true);
    });
    // The menu's own back button leaves the map panel's state: it takes the quick screen along.
    Button* back = m.menu.backBtn ? m.menu.backBtn->get_component<Button>() : nullptr;
    if (!back) return;
    back->on_click.add_listener([menu = Ref<MainMenuManager>(m.menu), panel] {
        if (!panel || !panel->active_self()) return;
        panel->set_active(false);
        if (MainMenuManager* mm = menu.get()) set_shown(mm->GunsModleObject, false);
    });
}

}  // namespace

void build_gun_shop_panels(MenuScene& m) {
    const GunCatalogue& catalogue = gun_catalogue();
    const GunShopPlaces places{m.systems, m.canvas, *m.menu.gunSelection, m.overlay,
                               *m.menu.GunsModleObject};
    GunSelection& shop = build_gun_shop(m.scene, places, catalogue);
    shop.mainMenuPanel = m.menu.mainMenuPanel;
    shop.mapSelectionPanel = m.menu.MapSelection;
    if (Transform* bar = places.panel.transform().find("TopBar")) {
        auto& swap = places.panel.add_component<TopBarUnderHeader>();
        swap.bar = bar->game_object();
        swap.header = m.menu.header;
    }

    GunSelection1& screen = build_quick_gun_screen(m.scene, places, catalogue);
    screen.mainMenuPanel = m.menu.mainMenuPanel;
    screen.mapSelectionPanel = m.menu.MapSelection;
    add_quick_button(m, screen);
}

}  // namespace sp
