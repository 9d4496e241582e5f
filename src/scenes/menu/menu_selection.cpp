// The mode and map screens: three mode cards (two locked until enough wins), five map cards
// in a carousel with their marks and lock marks, the map arrows and the map description.
#include <array>
#include <vector>

#include "engine/core/engine.h"
#include "frontend/SimpleScroll.h"
#include "kit/carousel/carousel.h"
#include "scenes/hud/ui_factory.h"
#include "scenes/menu/menu_parts.h"
#include "scenes/panel_slides.h"
#include "store/map_table.h"

namespace sp {

using namespace ui_anchor;
using namespace menu_style;

namespace {

struct ModeCard {
    const char* name;
    const char* title;
    const char* blurb;
    const char* lock;  // empty: always open
    void (LevelSelection::*op)();
};

// In the menu's own mode numbering: 0 campaign, 1 team deathmatch, 2 minigun.
constexpr std::array<ModeCard, 3> kModes = {{
    {"CampaignMode", "CAMPAIGN", "Clear the streets level by level", "",
     &LevelSelection::CampaignMode},
    {"TdmMode", "TEAM DEATHMATCH", "First team to the points wins", "WIN 4 MATCHES TO UNLOCK",
     &LevelSelection::TeamDeathMatchMode},
    {"MinigunMode", "MINIGUN FURY", "One big gun, less armour", "WIN 9 MATCHES TO UNLOCK",
     &LevelSelection::MiniGunFuryMode},
}};

const char* const kMapInfo[] = {
    "",
    "War Streets: a city block torn up by the fighting.",
    "Terror Slums: tight alleys and tin roofs, close-range work.",
    "Sand Trap: open dunes with little cover.",
    "Egyption: ruins and long sight lines among the temples.",
    "Dust Map: a ghost town; the dead walk from level 6 on.",
};

constexpr std::array<glm::vec4, 5> kMapColors = {{
    {0.45f, 0.45f, 0.5f, 1.0f},
    {0.55f, 0.42f, 0.3f, 1.0f},
    {0.78f, 0.66f, 0.4f, 1.0f},
    {0.7f, 0.58f, 0.32f, 1.0f},
    {0.6f, 0.5f, 0.42f, 1.0f},
}};

// `below_header`: the header stays on over this screen, so the title sits under it.
GameObject& screen(MenuScene& m, const char* name, const char* title, bool below_header) {
    GameObject& panel = ui_panel(m.scene, name, m.canvas, false);
    ui_backdrop(m.scene, panel, kPanel);
    Text& heading =
        ui_text(m.scene, "Title", panel, {kTop, {800, 70}, {0, below_header ? -96.0f : -24.0f}},
                title, 46, TextAnchor::MiddleCenter, kAccent);
    heading.font_style = FontStyle::Bold;
    slide_panel(panel, heading.game_object(), kTitleSlide);
    return panel;
}

Button& next_button(MenuScene& m, GameObject& panel, LevelSelection& levels,
                    void (LevelSelection::*op)()) {
    Button& next = ui_button(m.scene, "NextButton", panel, {kBottomRight, {220, 70}, {-30, 20}},
                             "NEXT", kPlay);
    bind(next, levels, op);
    return next;
}

// A card button: the selection frame under it, its own face, a title and a line of text.
Button& card(MenuScene& m, GameObject& parent, const std::string& name, const UiBox& box,
             GameObject*& frame) {
    frame = &ui_image(m.scene, concat(name, " Mark"), parent,
                      {box.anchor, box.size + glm::vec2(12.0f), box.position}, kSelected)
                 .game_object();
    frame->set_active(false);
    return ui_button(m.scene, name, parent, box, "", kCard);
}

void build_modes(MenuScene& m) {
    LevelSelection& levels = m.levels;
    GameObject& panel = screen(m, "ModeSelection", "SELECT MODE", true);
    for (size_t i = 0; i < kModes.size(); ++i) {
        const ModeCard& mode = kModes[i];
        GameObject* frame = nullptr;
        const float x = static_cast<float>(i) * 390.0f - 390.0f;
        Button& button = card(m, panel, mode.name, {kCenter, {360, 330}, {x, -40}}, frame);
        GameObject& go = button.game_object();
        ui_text(m.scene, "Title", go, {kTop, {340, 60}, {0, -30}}, mode.title, 32,
                TextAnchor::MiddleCenter, kText)
            .font_style = FontStyle::Bold;
        ui_text(m.scene, "Blurb", go, {kBottom, {320, 80}, {0, 30}}, mode.blurb, 22,
                TextAnchor::MiddleCenter, kMuted);
        bind(button, levels, mode.op);
        levels.selectorMode.emplace_back(*frame);
        if (*mode.lock == '\0') continue;
        button.interactable = false;  // until the level selection opens it
        GameObject& lock =
            ui_image(m.scene, "Locked", go, {kCenter, {360, 330}, {0, 0}}, kLocked).game_object();
        ui_text(m.scene, "Lock", lock, {kCenter, {320, 50}, {0, 10}}, "LOCKED", 36,
                TextAnchor::MiddleCenter, kEnemy)
            .font_style = FontStyle::Bold;
        ui_text(m.scene, "Hint", lock, {kCenter, {320, 40}, {0, -30}}, mode.lock, 20,
                TextAnchor::MiddleCenter, kText);
        if (i == 1) {
            levels.tdmmode = button;
            levels.tdm_locked_btn = lock;
        } else {
            levels.gungamemode = button;
            levels.gun_game_btn = lock;
        }
    }
    next_button(m, panel, levels, &LevelSelection::ModeNext);
    m.menu.ModeSelection = panel;
}

constexpr float kMapSpacing = 230.0f;

// Keeps the map carousel on the chosen map, however it was chosen (card, arrow, saved map).
class FollowChosenMap : public Component {
  public:
    Ref<SimpleScroll> scroll;
    Ref<GameObject> row;

  protected:
    void update() override {
        if (LevelSelection::currentMap == followed_ || !scroll || !row) return;
        followed_ = LevelSelection::currentMap;
        if (Transform* slot = row->transform().child(followed_ - 1))
            scroll->OnClickHorizontalItem(slot->game_object());
    }

  private:
    int followed_ = -1;
};

// The row is not clipped: a card sliding past an arrow would run under it and off the screen's
// edge. Only the cards that lie wholly between the two arrows show.
class CardsBetweenArrows : public Component {
  public:
    std::vector<Ref<Button>> cards;  // each in its slot, which shows or hides with it
    Ref<RectTransform> previous;
    Ref<RectTransform> next;

  protected:
    void late_update() override {
        if (!previous || !next) return;
        const float left = previous->world_rect().max().x;
        const float right = next->world_rect().min.x;
        for (const Ref<Button>& card : cards) {
            const auto* rect = card ? card->get_component<RectTransform>() : nullptr;
            Transform* slot = rect ? card->transform().parent() : nullptr;
            if (!slot) continue;
            const UiRect face = rect->world_rect();
            const bool inside = face.min.x >= left && face.max().x <= right;
            if (slot->game_object().active_self() != inside) slot->game_object().set_active(inside);
        }
    }
};

// Each map's slot holds its glow, its selection frame and its card, in that drawing order.
void build_map_card(MenuScene& m, GameObject& row, SimpleScroll& scroll, int map) {
    LevelSelection& levels = m.levels;
    const std::string name(map_display_name(map));
    GameObject& slot =
        ui_node(m.scene, concat("Slot ", map), row,
                {kCenter, {228, 278}, {static_cast<float>(map - 1) * kMapSpacing, 0}});
    GameObject& glow = ui_image(m.scene, concat("Glow ", map), slot, {kCenter, {228, 278}, {0, 0}},
                                glm::vec4(kAccent.x, kAccent.y, kAccent.z, 0.35f))
                           .game_object();
    glow.set_active(false);
    GameObject* frame = nullptr;
    Button& button = card(m, slot, concat("Map ", map), {kCenter, {200, 250}, {0, 0}}, frame);
    GameObject& go = button.game_object();
    ui_image(m.scene, "Picture", go, {kTop, {180, 150}, {0, -10}},
             kMapColors[static_cast<size_t>(map - 1)], concat("map_", map));
    ui_text(m.scene, "Name", go, {kBottom, {190, 70}, {0, 10}}, name, 22, TextAnchor::MiddleCenter,
            kText);
    GameObject& lock =
        ui_image(m.scene, "Lock", go, {kCenter, {200, 250}, {0, 0}}, kLocked).game_object();
    ui_text(m.scene, "Text", lock, {kCenter, {190, 80}, {0, 0}}, "PLAY A MATCH\nTO UNLOCK", 20,
            TextAnchor::MiddleCenter, kText);
    if (map == 1) lock.set_active(false);  // the first map is always open
    bind(button, levels, &LevelSelection::SelectMap, map);
    button.on_click.add_listener([s = Ref<SimpleScroll>(scroll), item = Ref<GameObject>(slot)] {
        if (s && item) s->OnClickHorizontalItem(*item);
    });
    levels.mapbuttons.emplace_back(button);
    levels.selectorMap.emplace_back(*frame);
    levels.glowing_map.emplace_back(glow);
    levels.buttonchildbtn.emplace_back(lock);
}

// The maps in a carousel that centres the chosen one, its neighbours to the sides.
void build_maps(MenuScene& m) {
    LevelSelection& levels = m.levels;
    GameObject& panel = screen(m, "MapSelection", "SELECT MAP", false);
    GameObject& row = ui_node(m.scene, "Maps", panel, {kCenter, {228, 300}, {0, 40}});
    auto& carousel = panel.add_component<Carousel>();
    carousel.content = row.get_component<RectTransform>();
    carousel.item_spacing = kMapSpacing;
    auto& scroll = panel.add_component<SimpleScroll>();
    scroll.horizontalScrollCarrousel = carousel;
    for (int map = 1; map <= MapCount; ++map)
        build_map_card(m, row, scroll, map);
    auto& follow = panel.add_component<FollowChosenMap>();
    follow.scroll = scroll;
    follow.row = row;
    Button& previous =
        ui_button(m.scene, "MapPrevious", panel, {kLeft, {60, 120}, {8, 40}}, "<", kButton);
    bind(previous, levels, &LevelSelection::mapbtnprvious);
    Button& next =
        ui_button(m.scene, "MapNext", panel, {kRight, {60, 120}, {-8, 40}}, ">", kButton);
    bind(next, levels, &LevelSelection::mapbtnnext);
    auto& clip = panel.add_component<CardsBetweenArrows>();
    clip.cards = levels.mapbuttons;
    clip.previous = previous.get_component<RectTransform>();
    clip.next = next.get_component<RectTransform>();
    levels.mapinfo.assign(std::begin(kMapInfo), std::end(kMapInfo));
    levels.mapinformation = ui_text(m.scene, "MapInfo", panel, {kBottom, {900, 60}, {0, 120}}, "",
                                    24, TextAnchor::MiddleCenter, kText);
    next_button(m, panel, levels, &LevelSelection::mapNext);
    m.menu.MapSelection = panel;
}

}  // namespace

void build_mode_and_map_panels(MenuScene& m) {
    build_modes(m);
    build_maps(m);
}

}  // namespace sp
