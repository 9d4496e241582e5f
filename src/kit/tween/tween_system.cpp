/*
 * Keeps the running tweens in one list and writes their values to the objects' transforms. start
 * adds an entry after dropping the one it replaces; end_frame hands the engine's frame times to
 * advance, which steps each entry, erases the finished ones and only then calls their callbacks.
 * That order keeps the list from changing while it is being walked. The free functions at the end
 * forward to the system of the object's own scene.
 */
#include "kit/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/engine.h"
#include "engine/util/log.h"
#include "engine/util/scoped_flag.h"

namespace sp::tween {

namespace {

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Local and world position form one channel because both drive the same transform position; scale
// is the other, so a move and a scale can run side by side.
bool same_channel(Property a, Property b) {
    return (a == Property::LocalScale) == (b == Property::LocalScale);
}

// Float sums of frame times land a hair short of an end; this much short counts as the end.
constexpr double kEndSlack = 1e-5;

constexpr size_t kReserved = 64;  // running tweens before the list first grows

}  // namespace

TweenSystem::TweenSystem(Scene& scene) : scene_(scene) {
    tweens_.reserve(kReserved);
    completed_.reserve(kReserved);
}

TweenId TweenSystem::move_local(GameObject& object, glm::vec3 to, float duration,
                                TweenOptions options) {
    return start(object, Property::LocalPosition, to, duration, std::move(options));
}

TweenId TweenSystem::move(GameObject& object, glm::vec3 to, float duration, TweenOptions options) {
    return start(object, Property::Position, to, duration, std::move(options));
}

TweenId TweenSystem::scale(GameObject& object, glm::vec3 to, float duration, TweenOptions options) {
    return start(object, Property::LocalScale, to, duration, std::move(options));
}

TweenId TweenSystem::start(GameObject& object, Property property, glm::vec3 to, float duration,
                           TweenOptions options) {
    if (!finite(to) || !std::isfinite(duration)) {
        log("Tween on '", object.name(), "': non-finite target or duration, not started");
        return 0;
    }
    // An infinite delay would keep the tween waiting for ever, so it becomes 0, as negative and
    // NaN delays do.
    if (!std::isfinite(options.delay) || options.delay < 0.0f) options.delay = 0.0f;
    // Comes after the check of target and duration, so a rejected call leaves the object's running
    // tween alone.
    std::erase_if(tweens_, [&](const Tween& t) {
        return t.object.get() == &object && same_channel(t.property, property);
    });
    Tween t;
    t.id = next_id_++;
    t.object = object;
    t.property = property;
    t.to = to;
    t.duration = std::max(duration, 0.0f);
    t.options = std::move(options);
    tweens_.push_back(std::move(t));
    return tweens_.back().id;
}

// Ids count up from 1 and are not reused, so 0 or the id of a finished tween matches nothing and
// gives false.
bool TweenSystem::cancel(TweenId id) {
    return std::erase_if(tweens_, [id](const Tween& t) { return t.id == id; }) > 0;
}

// Drops the object's move and scale alike; start keeps one of each at most, so the count is 0 to
// 2.
int TweenSystem::cancel(const GameObject& object) {
    return static_cast<int>(
        std::erase_if(tweens_, [&](const Tween& t) { return t.object.get() == &object; }));
}

bool TweenSystem::is_running(TweenId id) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.id == id; });
}

bool TweenSystem::is_tweening(const GameObject& object) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& t) { return t.object.get() == &object; });
}

void TweenSystem::end_frame() {
    const Time& time = scene_.engine().time();
    advance(time.delta_time(), time.unscaled_delta_time());
}

void TweenSystem::advance(float scaled_dt, float unscaled_dt) {
    // A callback that advances the system itself gets a list of its own.
    std::vector<std::function<void()>> nested;
    // A nested call must not touch completed_, because the outer call is still looping over it.
    std::vector<std::function<void()>>& completed = advancing_ ? nested : completed_;
    completed.clear();
    // Stays in scope through the callbacks below, not just the stepping, so an advance made from a
    // callback is recognised as nested.
    ScopedFlag depth(advancing_);
    for (Tween& t : tweens_) {
        if (!t.object) {
            t.done = true;  // its object is gone: end silently
            continue;
        }
        float dt = t.options.unscaled_time ? unscaled_dt : scaled_dt;
        // Zero, negative or non-finite time adds nothing, but the tween is still stepped, so one
        // without delay or duration finishes even while time stands still.
        if (std::isfinite(dt) && dt > 0.0f) t.elapsed += dt;
        // The callback is moved out because its entry is erased before it is called.
        if (step(t) && t.options.on_complete) completed.push_back(std::move(t.options.on_complete));
    }
    // Inside its own callback a tween is no longer running. Cancelling another tween that finished
    // in the same pass does not stop that one's callback, which has already been collected.
    std::erase_if(tweens_, [](const Tween& t) { return t.done; });
    // Callbacks may start or cancel tweens, so they run once the list is settled.
    for (size_t i = 0; i < completed.size(); ++i)
        completed[i]();
    completed.clear();
}

bool TweenSystem::step(Tween& t) {
    // Time beyond the delay counts towards the move: 0.6 s elapsed with a 0.5 s delay gives 0.1 s.
    double run = t.elapsed - t.options.delay;
    if (run < 0.0) return false;
    GameObject& object = *t.object;
    // Read once only: reading again after a write would measure the rest of the way from a moving
    // start.
    if (!t.started) {
        t.from = read(object, t.property);
        t.started = true;
    }
    bool ping_pong = t.options.loop == Loop::PingPong;
    bool endless = t.options.loop != Loop::None && t.options.loops <= 0;
    // A leg is one pass between the two ends. Ping-pong with 2 loops has 4 legs, so with a
    // duration of 0.5 s it ends after 2 s.
    double legs = t.options.loop == Loop::None
                      ? 1.0
                      : static_cast<double>(t.options.loops) * (ping_pong ? 2.0 : 1.0);
    double p = t.duration > 0.0f ? run / t.duration : legs;
    // A zero duration finishes on the first step past the delay, even for an endless loop. The end
    // value is written directly, not through the curve, so it is exact.
    if (t.duration <= 0.0f || (!endless && p >= legs - kEndSlack)) {
        write(object, t.property, ping_pong ? t.from : t.to);
        t.done = true;
        return true;
    }
    double leg = std::floor(p);
    auto frac = static_cast<float>(p - leg);
    // Odd legs run the curve backwards: 0.625 s at a duration of 0.5 s gives p = 1.25, leg 1 and
    // frac 0.25, which becomes 0.75.
    if (ping_pong && static_cast<long long>(leg) % 2 == 1) frac = 1.0f - frac;
    float e = evaluate(t.options.ease, frac);
    // Back and Elastic curves can take e outside 0 to 1, so the value may pass either end for a
    // while.
    write(object, t.property, t.from + (t.to - t.from) * e);
    return false;
}

glm::vec3 TweenSystem::read(const GameObject& object, Property property) {
    const Transform& tr = object.transform();
    switch (property) {
        case Property::LocalPosition:
            return tr.local_position();
        case Property::Position:
            return tr.position();
        default:
            return tr.local_scale();
    }
}

void TweenSystem::write(GameObject& object, Property property, glm::vec3 value) {
    Transform& tr = object.transform();
    switch (property) {
        case Property::LocalPosition:
            tr.set_local_position(value);
            break;
        case Property::Position:
            tr.set_position(value);
            break;
        default:
            tr.set_local_scale(value);
            break;
    }
}

TweenId move_local(GameObject& object, glm::vec3 to, float duration, TweenOptions options) {
    return object.scene().system<TweenSystem>().move_local(object, to, duration,
                                                           std::move(options));
}

TweenId move(GameObject& object, glm::vec3 to, float duration, TweenOptions options) {
    return object.scene().system<TweenSystem>().move(object, to, duration, std::move(options));
}

TweenId scale(GameObject& object, glm::vec3 to, float duration, TweenOptions options) {
    return object.scene().system<TweenSystem>().scale(object, to, duration, std::move(options));
}

int cancel(GameObject& object) {
    return object.scene().system<TweenSystem>().cancel(object);
}

}  // namespace sp::tween
