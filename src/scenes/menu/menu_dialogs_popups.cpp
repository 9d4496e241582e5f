// The menu's yes/no pop-up (rate us, more games, privacy policy, exit), the promotion panel of
// the maker's other game, and the web addresses they open, read from the content.
#include <array>
#include <string_view>

#include "content/link_addresses.h"
#include "engine/util/log.h"
#include "frontend/PopUpManager.h"
#include "frontend/promotionPanel.h"
#include "kit/tween/tween_system.h"
#include "scenes/hud/ui_factory.h"
#include "scenes/menu/menu_dialog.h"
#include "scenes/menu/menu_parts.h"

namespace sp {

using namespace ui_anchor;
using namespace menu_style;

namespace {

// Builds the menu's confirmation pop-up and its promotion panel, and hands both the web addresses
// loaded from the content. build_menu_popups reads the addresses first, then builds the pop-up,
// whose manager the promotion needs for its own button. Buttons made by other builders are found
// by name under the main panel, so that panel and the exit button must exist before this runs. The
// promotion keeps its pieces and their places in parallel lists, and set_pieces_out resets them
// after building and again at each close.
constexpr int kStars = 5;
// Where the promotion's pieces wait before they fly in: below their places, small.
constexpr glm::vec3 kPieceStart{0.0f, -240.0f, 0.0f};
constexpr float kPieceStartScale = 0.3f;

// Walks a path of child names such as "Links/RateUs" from the root. An empty root, an unknown path
// or an object with no Button gives an empty Ref, so renaming a link button makes the lookup fail
// without an error.
Ref<Button> button_at(const Ref<GameObject>& root, std::string_view path) {
    if (!root) return {};
    Transform* t = root->transform().find(path);
    Button* button = t ? t->game_object().get_component<Button>() : nullptr;
    return button ? Ref<Button>(*button) : Ref<Button>();
}

LinkAddresses read_links() {
    std::string problem;
    // The load reports failure through the problem text, not through its result, so the links are
    // returned either way and a failure costs only a log line.
    LinkAddresses links = load_link_addresses(link_addresses_path(), problem);
    if (!problem.empty()) log("Links: ", problem, "; the menu opens no web page");
    return links;
}

PopUpManager& build_popup(MenuScene& m) {
    GameObject& root = ui_panel(m.scene, "PopUps", m.overlay);
    Dialog d = menu_dialog(m.scene, "PopUp", root, {720, 320}, "");  // child 0: the pop-up
    // The manager sits on the root and the dialog is a child of it, so hiding the dialog does not
    // deactivate the manager's own object.
    auto& popups = root.add_component<PopUpManager>();
    // The box must already have a child named "Title", because the result of find is used without
    // a check.
    popups.heading = d.box.transform().find("Title")->game_object().get_component<Text>();
    popups.description = ui_text(m.scene, "Description", d.box, {kCenter, {660, 90}, {0, 10}}, "",
                                 26, TextAnchor::MiddleCenter, kText);
    popups.yes =
        ui_button(m.scene, "YesButton", d.box, {kBottom, {220, 60}, {-130, 24}}, "YES", kPlay);
    popups.no =
        ui_button(m.scene, "NoButton", d.box, {kBottom, {220, 60}, {130, 24}}, "NO", kButton);
    const Ref<GameObject> links = m.menu.mainMenuPanel;
    popups.rateButton = button_at(links, "Links/RateUs");
    popups.moreButton = button_at(links, "Links/MoreGames");
    popups.privacyButton = button_at(links, "Links/Privacy");
    // Needs build_navigation to have run; without an exit button the pop-up simply keeps no
    // reference to one.
    if (m.menu.ExitBtn)
        if (auto* exit = m.menu.ExitBtn->get_component<Button>()) popups.exitButton = *exit;
    return popups;
}

// A piece of the promotion and its place, a plain object in the same box: the piece lands
// there, from below and small.
void add_piece(MenuScene& m, promotionPanel& promo, GameObject& box, GameObject& piece, bool star) {
    // Piece and place go to the end of matching lists, so entry i of one belongs to entry i of the
    // other. Add them only as a pair.
    GameObject& place = m.scene.create(piece.name() + " place", &box);
    (star ? promo._stars : promo.objects).emplace_back(piece);
    (star ? promo._posStars : promo._pos).emplace_back(place);
}

// Every piece back at its start, only the first one showing, so the next opening brings them
// all in again.
void set_pieces_out(promotionPanel& promo) {
    for (const auto* list : {&promo.objects, &promo._stars})
        for (const Ref<GameObject>& piece : *list) {
            if (!piece) continue;
            // Any tween still moving the piece has to stop first, or it could overwrite the start
            // position and scale set next.
            tween::cancel(*piece);
            piece->transform().set_local_position(kPieceStart);
            piece->transform().set_local_scale(glm::vec3(kPieceStartScale));
            // Stars fail the first test, so front() is read only while walking the objects list,
            // which then has at least one entry.
            piece->set_active(list == &promo.objects && piece.get() == promo.objects.front().get());
        }
}

void build_promotion(MenuScene& m, PopUpManager& popups) {
    Dialog d = menu_dialog(m.scene, "PromotionPanel", m.overlay, {780, 440}, "NEW FROM OUR STUDIO");
    auto& promo = d.panel.add_component<promotionPanel>();
    promo._boo = true;
    Image& frame = ui_image(m.scene, "Picture", d.box, {kLeft, {220, 220}, {40, 0}}, kEnemy);
    ui_image(m.scene, "Soldier", frame.game_object(), {kCenter, {180, 180}, {0, 0}},
             glm::vec4(1.0f), "soldier");
    Text& name = ui_text(m.scene, "Name", d.box, {kTopLeft, {480, 50}, {280, -90}},
                         "STRIKEPOINT: ZOMBIES", 32, TextAnchor::MiddleLeft, kAccent);
    name.font_style = FontStyle::Bold;
    Text& about = ui_text(m.scene, "About", d.box, {kTopLeft, {460, 90}, {280, -145}},
                          "Hold the line against the undead horde. Free to play.", 22,
                          TextAnchor::UpperLeft, kText);
    Button& get = ui_button(m.scene, "GetButton", d.box, {kBottomLeft, {260, 64}, {280, 30}},
                            "GET IT FREE", kPlay);
    bind(get, popups, &PopUpManager::newGame);
    // The order matters: the picture comes first, so it is the one piece set_pieces_out leaves
    // showing.
    const std::array<GameObject*, 4> pieces = {&frame.game_object(), &name.game_object(),
                                               &about.game_object(), &get.game_object()};
    for (GameObject* piece : pieces) {
        add_piece(m, promo, d.box, *piece, false);
    }
    for (int i = 0; i < kStars; ++i) {
        // Stars are 44 wide and 46 apart, at x = 280, 326, 372, 418 and 464, which lines them up
        // with the left edge of the texts.
        Text& star = ui_text(m.scene, concat("Star ", i + 1), d.box,
                             {kTopLeft, {44, 44}, {280.0f + 46.0f * static_cast<float>(i), -236}},
                             "\u2605", 38, TextAnchor::MiddleCenter, kGold);
        add_piece(m, promo, d.box, star.game_object(), true);
    }
    // Runs once every piece and star is in the lists; one added later would stay in its final
    // layout and visible.
    set_pieces_out(promo);
    Button& close = ui_button(m.scene, "ClosePromotion", d.box, {kTopRight, {56, 56}, {-12, -12}},
                              "X", kButton);
    // The listener holds Refs, not plain references, so a click after the panel or its component
    // is gone does nothing.
    close.on_click.add_listener(
        [panel = Ref<GameObject>(d.panel), ref = Ref<promotionPanel>(promo)] {
            if (panel) panel->set_active(false);
            if (ref) set_pieces_out(*ref);
        });
    // The opener is the main panel's "NewGame" link, which has no click action until this listener
    // is added.
    if (Ref<Button> open = button_at(m.menu.mainMenuPanel, "Links/NewGame"))
        open->on_click.add_listener([panel = Ref<GameObject>(d.panel)] {
            if (panel) panel->set_active(true);
        });
}

}  // namespace

void build_menu_popups(MenuScene& m) {
    const LinkAddresses links = read_links();
    // The more-games and privacy addresses go to both the menu and the pop-up manager, so a change
    // to either must reach both.
    m.menu.store_details_address = links.app_page;
    m.menu.more_games_address = links.more_games;
    m.menu.privacy_address = links.privacy_policy;
    PopUpManager& popups = build_popup(m);
    popups.rateuslink = links.rate_us;
    popups.moreGamesLink = links.more_games;
    popups.privacyPolicyLink = links.privacy_policy;
    popups.newGameLink = links.new_game;
    build_promotion(m, popups);
}

}  // namespace sp
