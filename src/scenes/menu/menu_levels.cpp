// The level screen: sixty level buttons of the chosen map in rows of ten, four rows in view at
// a time with a scrollbar and its up and down steppers, and the play button.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "frontend/ScrollbarLevel.h"
#include "frontend/ScrollerVisibility.h"
#include "scenes/hud/ui_factory.h"
#include "scenes/menu/menu_parts.h"

namespace sp {

using namespace ui_anchor;
using namespace menu_style;

namespace {

constexpr int kColumns = 10;
constexpr int kRows = LevelSelection::kLevelCount / kColumns;
constexpr int kRowsInView = 4;
constexpr float kRowHeight = 92.0f;
constexpr float kColumnWidth = 116.0f;

// Shows the rows the scrollbar points at: the content slides up by whole rows and only the
// rows inside the view are on. Whenever the choice changes to a level out of view, its row is
// brought into view.
class LevelRows : public Component {
  public:
    std::vector<Ref<GameObject>> rows;  // children of `content`, one row height apart
    Ref<RectTransform> viewport;
    Ref<RectTransform> content;
    Ref<Scrollbar> scrollbar;
    Ref<RectTransform> handle;
    Ref<Button> up, down;  // the steppers: each answers only while there is room its way
    float travel = 0.0f;   // how far the handle moves from the first rows to the last

    void show_from(int first) {
        first_ = std::clamp(first, 0, kRows - kRowsInView);
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            if (GameObject* row = rows[static_cast<size_t>(r)].get())
                row->set_active(r >= first_ && r < first_ + kRowsInView);
        if (content) content->anchored_position.y = static_cast<float>(first_) * kRowHeight;
        if (handle)
            handle->anchored_position.y =
                -travel * static_cast<float>(first_) / static_cast<float>(kRows - kRowsInView);
        if (up) up->interactable = first_ > 0;
        if (down) down->interactable = first_ < kRows - kRowsInView;
    }

  protected:
    void start() override { show_from(0); }
    void update() override {
        if (LevelSelection::currentLevel == followed_) return;
        followed_ = LevelSelection::currentLevel;
        const int row = followed_ / kColumns;
        if (row < 0 || row >= static_cast<int>(rows.size())) return;
        if (row >= first_ && row < first_ + kRowsInView) return;
        GameObject* target = rows[static_cast<size_t>(row)].get();
        auto* rect = target ? target->get_component<RectTransform>() : nullptr;
        if (!viewport || !rect) return;
        const glm::vec2 at =
            ScrollerVisibility::GetSnapToPositionToBringChildIntoView(*viewport, *rect);
        show_from(static_cast<int>(std::lround(at.y / kRowHeight)));
        if (scrollbar)
            scrollbar->set_value_without_notify(static_cast<float>(first_) /
                                                static_cast<float>(kRows - kRowsInView));
    }

  private:
    int first_ = 0;
    int followed_ = -1;
};

// Children in the order the level selection addresses them: 0 selected frame, 1 label,
// 2 progress stripe, 3 lock, 4 completed mark.
Button& level_button(MenuScene& m, GameObject& row, int index) {
    const float x = (static_cast<float>(index % kColumns) - 4.5f) * kColumnWidth;
    Button& button = ui_button(m.scene, concat("Level ", index + 1), row,
                               {kCenter, {104, 80}, {x, 0}}, "", kCard);
    GameObject& go = button.game_object();
    ui_image(m.scene, "Selected", go, {kCenter, {104, 80}, {0, 0}},
             glm::vec4(kSelected.x, kSelected.y, kSelected.z, 0.45f))
        .game_object()
        .set_active(false);
    ui_text(m.scene, "Label", go, {kCenter, {100, 50}, {0, 6}}, concat(1, "-", index + 1), 26,
            TextAnchor::MiddleCenter, kText)
        .font_style = FontStyle::Bold;
    ui_image(m.scene, "Stripe", go, {kBottom, {104, 6}, {0, 0}}, kAccent);
    GameObject& lock =
        ui_image(m.scene, "Lock", go, {kCenter, {104, 80}, {0, 0}}, glm::vec4(0, 0, 0, 0.55f))
            .game_object();
    ui_image(m.scene, "Padlock", lock, {kBottomRight, {26, 26}, {-6, 10}}, kMuted, "lock");
    GameObject& done =
        ui_image(m.scene, "Completed", go, {kTopRight, {26, 26}, {-4, -4}}, kDone).game_object();
    ui_text(m.scene, "Tick", done, {kCenter, {26, 26}, {0, 0}}, "\u2714", 18,
            TextAnchor::MiddleCenter, kText);
    done.set_active(false);
    // The label and marks are drawn over the button; only the button itself takes touches.
    for (const char* part : {"Selected", "Stripe", "Lock", "Completed"})
        if (Transform* t = go.transform().find(part))
            if (auto* image = t->game_object().get_component<Image>())
                image->raycast_target = false;
    bind(button, m.levels, &LevelSelection::SelectLevel, index);
    return button;
}

// Up and down steppers beside the scrollbar, one scroll position a tap.
void build_level_steppers(MenuScene& m, GameObject& panel, Scrollbar& scrollbar, LevelRows& rows) {
    Button& up = ui_button(m.scene, "LevelScrollUp", panel, {kTopRight, {44, 40}, {-15, -132}},
                           "\u25B2", kButton);
    Button& down = ui_button(m.scene, "LevelScrollDown", panel, {kTopRight, {44, 40}, {-15, -540}},
                             "\u25BC", kButton);
    const float step = 1.0f / static_cast<float>(kRows - kRowsInView);
    auto& raise = up.game_object().add_component<ScrollbarLevel>();
    auto& lower = down.game_object().add_component<ScrollbarLevel>();
    raise.Target = lower.Target = scrollbar;
    raise.TheOtherButton = down;
    lower.TheOtherButton = up;
    raise.Step = lower.Step = step;
    // The bar runs top to bottom: up is towards 0.
    bind(up, raise, &ScrollbarLevel::Decrement);
    bind(down, lower, &ScrollbarLevel::Increment);
    rows.up = up;
    rows.down = down;
}

}  // namespace

void build_level_panel(MenuScene& m) {
    LevelSelection& levels = m.levels;
    GameObject& panel = ui_panel(m.scene, "LevelSelectionPanel", m.canvas, false);
    ui_backdrop(m.scene, panel, kPanel);
    Text& title = ui_text(m.scene, "Title", panel, {kTop, {800, 60}, {0, -100}}, "SELECT LEVEL", 40,
                          TextAnchor::MiddleCenter, kAccent);
    title.font_style = FontStyle::Bold;
    slide_panel(panel, title.game_object(), kTitleSlide);
    GameObject& view = ui_node(m.scene, "Levels", panel, {kTop, {1180, 370}, {-20, -170}});
    auto& rows = view.add_component<LevelRows>();
    GameObject& viewport = ui_panel(m.scene, "Viewport", view);
    GameObject& content = ui_node(m.scene, "Content", viewport, {kTop, {1180, 370}, {0, 0}});
    rows.viewport = viewport.get_component<RectTransform>();
    rows.content = content.get_component<RectTransform>();
    for (int r = 0; r < kRows; ++r) {
        GameObject& row = ui_node(m.scene, concat("Row ", r + 1), content,
                                  {kTop, {1180, 84}, {0, -static_cast<float>(r) * kRowHeight}});
        for (int c = 0; c < kColumns; ++c)
            levels.levelButtons.emplace_back(level_button(m, row, r * kColumns + c));
        rows.rows.emplace_back(row);
    }
    GameObject& track = ui_node(m.scene, "LevelScroll", panel, {kTopRight, {26, 360}, {-24, -176}});
    track.add_component<Image>().color = kShade;
    auto& scrollbar = track.add_component<Scrollbar>();
    scrollbar.direction = SliderDirection::TopToBottom;
    scrollbar.set_size(static_cast<float>(kRowsInView) / static_cast<float>(kRows));
    scrollbar.set_number_of_steps(kRows - kRowsInView + 1);
    scrollbar.on_value_changed.add_listener([ref = Ref<LevelRows>(rows)](float v) {
        if (LevelRows* r = ref.get())
            r->show_from(static_cast<int>(v * static_cast<float>(kRows - kRowsInView) + 0.5f));
    });
    rows.scrollbar = scrollbar;
    Image& handle = ui_image(m.scene, "Handle", track, {kTop, {26, 240}, {0, 0}}, kMuted);
    handle.raycast_target = false;
    rows.handle = handle.game_object().get_component<RectTransform>();
    rows.travel = 120.0f;
    build_level_steppers(m, panel, scrollbar, rows);
    Button& play = ui_button(m.scene, "LevelPlayButton", panel,
                             {kBottomRight, {220, 70}, {-30, 20}}, "PLAY", kPlay);
    bind(play, levels, &LevelSelection::SelectBtnLevel);
    m.menu.LevelSelectionpanel = panel;
}

}  // namespace sp
