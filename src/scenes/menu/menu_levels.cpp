// The level screen: sixty level buttons of the chosen map in rows of ten, four rows in view at
// a time with a scrollbar, and the play button.
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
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

// Shows the rows the scrollbar points at, placed top to bottom in the view, and scrolls to
// the chosen level's row whenever the choice changes.
class LevelRows : public Component {
  public:
    std::vector<Ref<GameObject>> rows;
    Ref<Scrollbar> scrollbar;
    Ref<RectTransform> handle;
    float travel = 0.0f;  // how far the handle moves from the first rows to the last

    void show_from(int first) {
        first_ = first < 0 ? 0 : (first > kRows - kRowsInView ? kRows - kRowsInView : first);
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            GameObject* row = rows[static_cast<size_t>(r)].get();
            if (!row) continue;
            const bool shown = r >= first_ && r < first_ + kRowsInView;
            row->set_active(shown);
            if (auto* rect = row->get_component<RectTransform>())
                rect->anchored_position.y = -static_cast<float>(r - first_) * kRowHeight;
        }
        if (handle)
            handle->anchored_position.y =
                -travel * static_cast<float>(first_) / static_cast<float>(kRows - kRowsInView);
    }

  protected:
    void start() override { show_from(0); }
    void update() override {
        if (LevelSelection::currentLevel == followed_) return;
        followed_ = LevelSelection::currentLevel;
        const int row = followed_ / kColumns;
        if (row >= first_ && row < first_ + kRowsInView) return;
        show_from(row - kRowsInView + 1);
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

}  // namespace

void build_level_panel(MenuScene& m) {
    LevelSelection& levels = m.levels;
    GameObject& panel = ui_panel(m.scene, "LevelSelectionPanel", m.canvas, false);
    ui_backdrop(m.scene, panel, kPanel);
    ui_text(m.scene, "Title", panel, {kTop, {800, 60}, {0, -100}}, "SELECT LEVEL", 40,
            TextAnchor::MiddleCenter, kAccent)
        .font_style = FontStyle::Bold;
    GameObject& view = ui_node(m.scene, "Levels", panel, {kTop, {1180, 370}, {-20, -170}});
    auto& rows = view.add_component<LevelRows>();
    for (int r = 0; r < kRows; ++r) {
        GameObject& row = ui_node(m.scene, concat("Row ", r + 1), view, {kTop, {1180, 84}, {0, 0}});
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
    Button& play = ui_button(m.scene, "LevelPlayButton", panel,
                             {kBottomRight, {220, 70}, {-30, 20}}, "PLAY", kPlay);
    bind(play, levels, &LevelSelection::SelectBtnLevel);
    m.menu.LevelSelectionpanel = panel;
}

}  // namespace sp
