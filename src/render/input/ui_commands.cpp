/*
 * Finds buttons in the scene by name, by place in the gun row or by what is visible, and clicks
 * them for keys and pads. The keyboard focus builds on the same reachable list that press_back
 * falls back on, rebuilt from the scene at each step, so widgets that appear or vanish need no
 * bookkeeping. UiFocus keeps just the focused widget and its untinted colour, and each change of
 * focus goes through set, which pairs every tint with its undoing.
 */
#include "render/input/ui_commands.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_pick.h"
#include "render/input/input_bindings.h"

namespace sp::render {

namespace {

// Takes null, so the result of a scene search can be passed straight in.
Button* usable_button(const GameObject* go) {
    if (!go || !go->active_in_hierarchy()) return nullptr;
    auto* b = go->get_component<Button>();
    return b && b->is_interactable() ? b : nullptr;
}

// Slots count usable buttons, not children: with the second of three hidden, slot 1 is the third
// child. No row in the scene gives an empty list, hence a count of 0.
std::vector<Button*> gun_buttons(const Scene& scene) {
    std::vector<Button*> out;
    const GameObject* row = scene.find("GunButtons");
    if (!row) return out;
    for (const Transform* child : row->transform().children())
        if (Button* b = usable_button(&child->game_object())) out.push_back(b);
    return out;
}

// Widgets a touch in their middle would reach: on screen and not covered.
std::vector<Selectable*> reachable(const Scene& scene) {
    std::vector<Selectable*> out;
    for (RectTransform* rt : ui_draw_order(scene)) {
        auto* s = rt->game_object().get_component<Selectable>();
        if (!s || !s->is_interactable()) continue;
        // The pick must return this very widget, so one whose middle lies under another is left
        // out.
        if (ui_pick(scene, rt->world_rect().center()) == s) out.push_back(s);
    }
    auto key = [](const Selectable* s) {
        // The sort is ascending, so y is negated to put higher widgets first.
        const glm::vec2 c = s->game_object().get_component<RectTransform>()->world_rect().center();
        return glm::vec2(-c.y, c.x);
    };
    std::stable_sort(out.begin(), out.end(), [&](const Selectable* a, const Selectable* b) {
        const glm::vec2 ka = key(a), kb = key(b);
        // Rows within a few pixels read as one row.
        if (std::abs(ka.x - kb.x) > 8.0f) return ka.x < kb.x;
        return ka.y < kb.y;
    });
    return out;
}

// Setting bit 0x20 lowers ASCII capitals in the name only, so the word must be given in lower
// case: "CloseDailyButton" contains "close".
bool contains_word(std::string_view name, std::string_view word) {
    if (name.size() < word.size()) return false;
    for (size_t i = 0; i + word.size() <= name.size(); ++i) {
        bool same = true;
        for (size_t j = 0; j < word.size() && same; ++j)
            same = (name[i + j] | 0x20) == word[j];
        if (same) return true;
    }
    return false;
}

bool names_a_way_back(std::string_view name) {
    return contains_word(name, "back") || contains_word(name, "close");
}

}  // namespace

bool click_named(const Scene& scene, std::string_view name) {
    Button* b = usable_button(scene.find(name));
    return b && b->click();
}

int gun_slot_count(const Scene& scene) {
    return static_cast<int>(gun_buttons(scene).size());
}

bool click_gun_slot(const Scene& scene, int slot) {
    const std::vector<Button*> row = gun_buttons(scene);
    if (slot < 0 || slot >= static_cast<int>(row.size())) return false;
    return row[static_cast<size_t>(slot)]->click();
}

bool press_back(const Scene& scene) {
    // The known names go first, in their order of preference. A button that is missing, unusable
    // or refuses its click passes the turn to the next.
    for (std::string_view name : back_widget_names())
        if (click_named(scene, name)) return true;
    // Any other way back on screen: the dialogs name theirs "CloseDailyButton" and the like.
    for (Selectable* s : reachable(scene)) {
        const std::string& name = s->game_object().name();
        if (!names_a_way_back(name)) continue;
        auto* b = dynamic_cast<Button*>(s);
        if (b && b->click()) return true;
    }
    return false;
}

glm::vec4 UiFocus::highlight(glm::vec4 c) {
    // Weighted brightness, green counting most. White has 1.0 and darkens to 0.45 grey; black has
    // 0 and lightens to 0.6 grey.
    const float light = 0.3f * c.x + 0.6f * c.y + 0.1f * c.z;
    const glm::vec3 to =
        light > 0.6f ? glm::vec3(c) * 0.45f : glm::mix(glm::vec3(c), glm::vec3(1.0f), 0.6f);
    return glm::vec4(to, c.w);
}

void UiFocus::step(const Scene& scene, int direction) {
    const std::vector<Selectable*> list = reachable(scene);
    if (list.empty()) return clear();
    auto at = std::find(list.begin(), list.end(), focused_.get());
    int i = 0;
    if (at != list.end()) {
        const int n = static_cast<int>(list.size());
        // Adding n before the second remainder keeps a step back from going negative: from 0 in a
        // list of 5, -1 gives 4. When the focus is not in the list, +1 starts at the first widget
        // and -1 at the last.
        i = ((static_cast<int>(at - list.begin()) + direction) % n + n) % n;
    } else if (direction < 0) {
        i = static_cast<int>(list.size()) - 1;
    }
    set(list[static_cast<size_t>(i)]);
}

bool UiFocus::accept() {
    Selectable* s = focused_.get();
    if (!s) return false;
    auto* rt = s->game_object().get_component<RectTransform>();
    // Read before the tap, which may take the widget away.
    const glm::vec2 middle = rt ? rt->world_rect().center() : glm::vec2(0.0f);
    set(nullptr);  // the tap may hide or destroy it; the tint goes first
    return s->tap(middle);
}

void UiFocus::clear() {
    set(nullptr);
}

void UiFocus::set(Selectable* s) {
    // The old colour returns before a new one is saved. With a single reachable widget, step sets
    // the same one again, and saving first would keep the tint as its real colour.
    if (Selectable* old = focused_.get(); old && tinted_)
        if (auto* image = old->game_object().get_component<Image>()) image->color = saved_color_;
    tinted_ = false;
    focused_ = Ref<Selectable>(s);
    if (!s) return;
    // A widget without an Image still takes the focus, but tinted_ stays false so no stale colour
    // is written back.
    if (auto* image = s->game_object().get_component<Image>()) {
        saved_color_ = image->color;
        image->color = highlight(saved_color_);
        tinted_ = true;
    }
}

}  // namespace sp::render
