/*
 * Runs the tutorial as a routine begun in start(): each step calls highlight(), waits on the
 * input, then pauses two seconds. highlight() first puts the previous control back, then moves the
 * current one under the overlay and shows its hand and hint, with `counter` as the step index for
 * all three. A nonzero saved flag makes start() destroy the component instead.
 */
#include "frontend/UITutorial_script.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "store/keys.h"

namespace sp {

void UITutorial_script::awake() {
    _instance = this;
}

void UITutorial_script::on_destroy() {
    if (_instance == this) _instance = nullptr;
}

void UITutorial_script::start() {
    if (scene().engine().prefs().get_int(keys::StartingTutorial) != 0) {
        scene().destroy(*this);
        return;
    }
    start_routine(run());
}

Routine UITutorial_script::run() {
    const TouchInput& input = scene().engine().input();
    PrefsStore& store = scene().engine().prefs();
    if (TutorailObject) TutorailObject->set_active(true);
    co_await seconds(1.0f);

    highlight();  // look
    co_await until([&input] { return input.get_axis("Mouse X") != 0.0f; });
    co_await seconds(2.0f);

    // Saved as soon as the look step is done, so leaving during the move or fire step does not
    // bring the tutorial back.
    store.set_int(keys::StartingTutorial, 1);
    highlight();  // move
    co_await until([&input] { return input.get_axis("Horizontal") != 0.0f; });
    co_await seconds(2.0f);

    highlight();  // fire: passes at once unless the button is held right then
    co_await until([&input] { return !input.get_button("Fire"); });
    co_await seconds(2.0f);

    // The last control is still a child of the overlay here; it has to move out before the overlay
    // is hidden, or it would vanish with it.
    restore_controls();
    scene().engine().log().write("Complete");
    if (TutorailObject) TutorailObject->set_active(false);
    store.set_int(keys::StartingTutorial, 1);
}

void UITutorial_script::restore_controls() {
    // Controls are taken to be siblings of the overlay, so its parent is where they return. One
    // placed elsewhere in the scene would be moved here at the first highlight.
    Transform* home = TutorailObject ? TutorailObject->transform().parent() : nullptr;
    for (const Ref<GameObject>& control : PlayerButton) {
        // A control already at home is left alone, which keeps its sibling order.
        if (!control || !home || control->transform().parent() == home) continue;
        control->transform().set_parent(home, false);
        // Just below the overlay, so that its dimming covers the control again.
        control->transform().set_sibling_index(TutorailObject->transform().sibling_index());
    }
    for (const Ref<GameObject>& hand : hand_indicator)
        if (hand) hand->set_active(false);
}

void UITutorial_script::highlight() {
    restore_controls();
    // Each list is checked against the step separately, so a step lacking a hand, hint or control
    // still shows the rest.
    const auto step = static_cast<size_t>(counter);
    if (step < hand_indicator.size() && hand_indicator[step])
        hand_indicator[step]->set_active(true);
    if (step < IndicatorsStrings.size() && Indicators_text) {
        Indicators_text->text = IndicatorsStrings[step];
        if (Transform* box = Indicators_text->transform().parent())
            box->game_object().set_active(true);
    }
    // Under the overlay as its first child: above the dimming, below the hand and the hint.
    if (step < PlayerButton.size() && PlayerButton[step] && TutorailObject) {
        PlayerButton[step]->transform().set_parent(&TutorailObject->transform(), false);
        PlayerButton[step]->transform().set_sibling_index(0);
    }
    ++counter;
}

}  // namespace sp
