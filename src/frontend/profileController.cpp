#include "frontend/profileController.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "kit/tween/tween_system.h"
#include "store/keys.h"

namespace sp {

namespace {
constexpr float kMoveSeconds = 1.0f;

void go_to(GameObject& panel, const GameObject& place) {
    tween::move(panel, place.transform().position(), kMoveSeconds);
    tween::scale(panel, place.transform().local_scale(), kMoveSeconds);
}
}  // namespace

void profileController::on_enable() {
    if (scene().engine().prefs().get_int(keys::FirstTime) != 0) {
        if (_done) _done->set_active(false);
        return;
    }
    // One panel at a time: the first run asks for the name before anything else.
    if (_next) _next->set_active(false);
    if (_Dn) tween::scale(*_Dn, glm::vec3(1.2f), 0.5f, {.loop = tween::Loop::PingPong, .loops = 0});
    tween::scale(game_object(), glm::vec3(1.0f), 1.0f, {.ease = tween::Ease::InOutBack});
    Ref<profileController> self(*this);
    invoke("settle", 1.1f, [self] {
        if (self && self->_pos) go_to(self->game_object(), *self->_pos);
    });
}

void profileController::Done() {
    // Done before the panel settled: it must not come back once it has left.
    cancel_invoke("settle");
    if (_backPos) go_to(game_object(), *_backPos);
    if (_done) _done->set_active(false);
    if (!_next || _next->active_self()) return;
    Ref<GameObject> next = _next;
    invoke("next", kMoveSeconds, [next] {
        if (next) next->set_active(true);
    });
}

}  // namespace sp
