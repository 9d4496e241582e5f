/*
 * Runs one reusable yes/no dialog through text commands. A menu button sends a question such as
 * "Rate" to onMainButtonClicked, which fills in the texts, binds yes and no to that question's
 * answers and shows the pop-up; the answers return through the same method. start wires the menu
 * buttons and may open the rating question itself.
 */
#include "frontend/PopUpManager.h"

#include <array>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "store/keys.h"

namespace sp {

namespace {

// val is the question's command, while yes and no are the commands its buttons send; each of these
// must have a branch in onMainButtonClicked.
struct PopUpText {
    std::string_view val, heading, description, yes, no;
};

constexpr std::array<PopUpText, 4> kPopUps{{
    {"Rate", "RATE US", "DO YOU WANT TO RATE THIS GAME?", "RateYes", "RateNo"},
    {"More", "MORE GAMES", "DO YOU WANT TO VISIT OUR MORE GAMES", "MoreYes", "MoreNo"},
    {"Privacy", "PRIVACY POLICY", "DO YOU WANT TO VISIT OUR PRIVACY POLICY?", "PrivacyYes",
     "PrivacyNo"},
    {"Exit", "EXIT GAME", "DO YOU WANT TO QUIT THE GAME?", "ExitYes", "ExitNo"},
}};

const PopUpText* find_popup(std::string_view val) {
    for (const PopUpText& p : kPopUps)
        if (p.val == val) return &p;
    return nullptr;
}

}  // namespace

void PopUpManager::start() {
    Ref<PopUpManager> self(*this);
    // The listener keeps only a view of the command, so val must refer to text that outlives the
    // button, as the literals below do.
    const auto wire = [self](const Ref<Button>& button, std::string_view val) {
        if (button)
            button->on_click.add_listener([self, val] {
                if (self) self->onMainButtonClicked(val);
            });
    };
    wire(rateButton, "Rate");
    wire(moreButton, "More");
    wire(exitButton, "Exit");
    wire(privacyButton, "Privacy");
    instance = this;

    PrefsStore& store = scene().engine().prefs();
    const int completed = store.get_int(keys::LevelsCompleted);
    // Asks once from the third completed level and once from the seventh, each with its own saved
    // flag. A player who arrives with 7 and neither flag passes both checks, sees one pop-up and
    // has both flags set.
    if (completed > 2 && store.get_int(keys::RatePromptThree) != 1) {
        onMainButtonClicked("Rate");
        store.set_int(keys::RatePromptThree, 1);
    }
    if (completed > 6 && store.get_int(keys::RatePromptSeven) != 1) {
        onMainButtonClicked("Rate");
        store.set_int(keys::RatePromptSeven, 1);
    }
}

void PopUpManager::on_destroy() {
    // A manager that is no longer the current instance must not clear the pointer of its
    // successor.
    if (instance == this) instance = nullptr;
}

void PopUpManager::onMainButtonClicked(std::string_view val) {
    if (val == "Rate" || val == "More" || val == "Privacy" || val == "Exit") {
        // Texts and answers are prepared before the pop-up appears, so it never shows the previous
        // question.
        UpdatePopUpStatus(val);
        show_popup(true);
    } else if (val == "RateYes") {
        open_and_close(rateuslink);
    } else if (val == "MoreYes") {
        open_and_close(moreGamesLink);
    } else if (val == "PrivacyYes") {
        open_and_close(privacyPolicyLink);
    } else if (val == "RateNo" || val == "MoreNo" || val == "PrivacyNo" || val == "ExitNo") {
        show_popup(false);
    } else if (val == "ExitYes") {
        scene().engine().application().quit();
    }
}

void PopUpManager::UpdatePopUpStatus(std::string_view val) {
    const PopUpText* popup = find_popup(val);
    if (!popup) return;
    if (heading) heading->text = std::string(popup->heading);
    if (description) description->text = std::string(popup->description);
    Ref<PopUpManager> self(*this);
    const auto rewire = [self](const Ref<Button>& button, std::string_view sends) {
        if (!button) return;
        // Without this, listeners would pile up: opening "More" after "Rate" would make yes send
        // both RateYes and MoreYes.
        button->on_click.remove_all_listeners();
        button->on_click.add_listener([self, sends] {
            if (self) self->onMainButtonClicked(sends);
        });
    };
    rewire(yes, popup->yes);
    rewire(no, popup->no);
}

void PopUpManager::newGame() {
    scene().engine().application().open_url(newGameLink);
}

// False when the object has no child to serve as the pop-up.
bool PopUpManager::popup_shown() const {
    const Transform* popup = transform().child(0);
    return popup && popup->game_object().active_self();
}

void PopUpManager::show_popup(bool shown) {
    if (Transform* popup = transform().child(0)) popup->game_object().set_active(shown);
}

void PopUpManager::open_and_close(const std::string& link) {
    scene().engine().application().open_url(link);
    show_popup(false);
    // Yes then does nothing until UpdatePopUpStatus binds it to the next question.
    if (yes) yes->on_click.remove_all_listeners();
}

}  // namespace sp
