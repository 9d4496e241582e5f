/*
 * Switches the panel's pieces on in turn from one coroutine per enable, sending pieces and stars
 * through the same tween helper.
 */
#include "frontend/promotionPanel.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "kit/tween/tween_system.h"

namespace sp {

void promotionPanel::on_enable() {
    start_routine(bring_in());
}

void promotionPanel::tween_to(GameObject& piece, const GameObject& place) {
    const tween::TweenOptions ease{.ease = tween::Ease::InOutBack};
    tween::move(piece, place.transform().position(), 0.2f, ease);
    tween::scale(piece, place.transform().local_scale(), 0.3f, ease);
}

Routine promotionPanel::bring_in() {
    // A piece without a place stays where it is.
    const size_t pieces = std::min(objects.size(), _pos.size());
    for (size_t i = 0; i < pieces; ++i) {
        // The wait comes before the null check, so a missing piece still takes its turn: the third
        // piece starts at 0.6 s even when the second is null.
        if (i > 0) co_await seconds(0.3f);
        if (!objects[i] || !_pos[i]) continue;
        objects[i]->set_active(true);
        tween_to(*objects[i], *_pos[i]);
    }
    // Outlasts the last piece's 0.3 s scaling, so the stars start on a settled panel.
    co_await seconds(0.6f);
    if (!_boo || _stars.empty()) co_return;
    const size_t stars = std::min(_stars.size(), _posStars.size());
    for (size_t j = 0; j < stars; ++j) {
        co_await seconds(0.3f);
        if (!_stars[j] || !_posStars[j]) continue;
        _stars[j]->set_active(true);
        tween_to(*_stars[j], *_posStars[j]);
    }
}

}  // namespace sp
