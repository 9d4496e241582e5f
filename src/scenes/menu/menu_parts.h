#pragma once
// What the "MainMenu" scene's builders share: the scene, its canvases and the menu's
// controllers, the menu's colours, and button wiring that reaches a component only while it
// lives.
#include <functional>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenuManager.h"
#include "scenes/panel_slides.h"

namespace sp {

struct MenuScene {
    Scene& scene;
    GameObject& systems;  // always active: the menu's controllers live here
    GameObject& canvas;   // the panels
    GameObject& overlay;  // drawn over the panels: navigation buttons and dialogs
    GameObject& stage;    // the 3D stage: soldier, gun preview
    MainMenuManager& menu;
    LevelSelection& levels;
};

namespace menu_style {
inline constexpr glm::vec4 kBar{0.06f, 0.08f, 0.12f, 0.92f};
inline constexpr glm::vec4 kPanel{0.08f, 0.1f, 0.15f, 0.88f};
inline constexpr glm::vec4 kCard{0.16f, 0.19f, 0.26f, 0.95f};
inline constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.6f};
// Screens that open over another panel (the main panel stays under the currency shop, the gun
// shop under the line-up): nothing of it may show through.
inline constexpr glm::vec4 kSolidPanel{0.08f, 0.1f, 0.15f, 1.0f};
inline constexpr glm::vec4 kAccent{0.95f, 0.55f, 0.1f, 1.0f};
inline constexpr glm::vec4 kPlay{0.2f, 0.65f, 0.25f, 1.0f};
inline constexpr glm::vec4 kButton{0.22f, 0.27f, 0.36f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.82f, 0.2f, 1.0f};
inline constexpr glm::vec4 kGem{0.45f, 0.85f, 1.0f, 1.0f};
inline constexpr glm::vec4 kText{0.92f, 0.94f, 0.97f, 1.0f};
inline constexpr glm::vec4 kMuted{0.6f, 0.64f, 0.72f, 1.0f};
inline constexpr glm::vec4 kLocked{0.1f, 0.1f, 0.12f, 0.8f};
inline constexpr glm::vec4 kSelected{1.0f, 0.82f, 0.2f, 0.9f};
inline constexpr glm::vec4 kDone{0.3f, 0.8f, 0.35f, 1.0f};
inline constexpr glm::vec4 kAlly{0.3f, 0.6f, 1.0f, 1.0f};
inline constexpr glm::vec4 kEnemy{1.0f, 0.35f, 0.3f, 1.0f};
}  // namespace menu_style

// A screen's title drops in from above the screen each time the screen opens.
inline constexpr Slide kTitleSlide{
    .from = {0.0f, 200.0f}, .to = {0.0f, 200.0f}, .in_seconds = 0.35f, .look_up_when_hidden = true};

// A click calls `op` on `target` while it lives.
template <class C>
void bind(Button& button, C& target, void (C::*op)()) {
    button.on_click.add_listener([ref = Ref<C>(target), op] {
        if (C* c = ref.get()) (c->*op)();
    });
}

template <class C, class A>
void bind(Button& button, C& target, void (C::*op)(A), A arg) {
    button.on_click.add_listener([ref = Ref<C>(target), op, arg] {
        if (C* c = ref.get()) (c->*op)(arg);
    });
}

// The menu's builders, one per group of panels.
void build_menu_header(MenuScene& m);
void build_navigation(MenuScene& m);
void build_main_panel(MenuScene& m);
void build_menu_dialogs(MenuScene& m);
// The yes/no pop-up and the promotion panel; needs the main panel and the exit button.
void build_menu_popups(MenuScene& m);
void build_currency_shop(MenuScene& m);
void build_mode_and_map_panels(MenuScene& m);
void build_level_panel(MenuScene& m);
void build_team_lineup(MenuScene& m);
void build_daily_reward(MenuScene& m);
void build_menu_stage(MenuScene& m);

}  // namespace sp
