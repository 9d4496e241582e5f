#pragma once
// The pieces of the gun shop's panel, and the look they share.
#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "frontend/GunSelection.h"

namespace sp {

namespace shop_style {
inline constexpr glm::vec4 kBar{0.05f, 0.06f, 0.08f, 0.92f};
inline constexpr glm::vec4 kSide{0.05f, 0.06f, 0.08f, 0.78f};
inline constexpr glm::vec4 kTab{0.22f, 0.25f, 0.3f, 0.95f};
inline constexpr glm::vec4 kGold{1.0f, 0.8f, 0.2f, 1.0f};
inline constexpr glm::vec4 kGem{0.35f, 0.8f, 1.0f, 1.0f};
inline constexpr glm::vec4 kGo{0.2f, 0.65f, 0.3f, 1.0f};
inline constexpr glm::vec4 kMuted{0.75f, 0.75f, 0.8f, 1.0f};
inline constexpr glm::vec4 kBlock{0.0f, 0.0f, 0.0f, 0.45f};
inline constexpr glm::vec4 kHint{0.1f, 0.1f, 0.12f, 0.95f};
}  // namespace shop_style

// Calls `step` on the shop when the button is clicked, while the shop lives.
template <class Step>
void on_shop(Button& button, GunSelection& shop, Step step) {
    button.on_click.add_listener([ref = Ref<GunSelection>(shop), step] {
        if (GunSelection* s = ref.get()) step(*s);
    });
}

// One of the stacked buttons of the bottom-right action column (row 0 at the bottom).
Button& action_button(Scene& scene, GameObject& column, const char* name, const char* label,
                      int row, glm::vec4 colour);

void build_category_tabs(Scene& scene, GameObject& panel, GunSelection& shop);
void build_specs(Scene& scene, GameObject& panel, GunSelection& shop);
void build_gun_list(Scene& scene, GameObject& panel, GunSelection& shop);
void build_loadout_strip(Scene& scene, GameObject& panel, GunSelection& shop);
void build_equip_button(Scene& scene, GameObject& panel, GunSelection& shop);
void build_tutorial_hints(Scene& scene, GameObject& panel, GunSelection& shop);
// Not-enough notices, the loading dialog and the loadout-ready panel, over the whole canvas.
void build_shop_dialogs(Scene& scene, GameObject& canvas, GunSelection& shop);

}  // namespace sp
