/*
 * Plays named clips by moving their time along and noticing when one is over. Callers register
 * clips with add_clip and start them with play; late_update then calls advance, which hands the
 * playing states to advance_state to apply speed and wrap mode. Public calls that need an existing
 * clip go through lookup, which logs an unknown name once, while find stays silent. play leaves
 * one clip running, but a caller can enable more through the returned states, so pose sums over
 * all of them.
 */
#include "engine/anim/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/util/mathf.h"

namespace sp {

AnimationState& Animation::add_clip(std::string name, float length, WrapMode wrap,
                                    std::optional<ClipPose> pose) {
    // The negated comparison also catches NaN, which a plain length < 0 test would let through.
    if (!(length >= 0.0f) || !std::isfinite(length)) {
        log("Animation '", game_object().name(), "': clip '", name, "' has bad length ", length,
            ", using 0");
        length = 0.0f;
    }
    AnimationState* s = find(name);
    if (!s) {
        states_.push_back(std::make_unique<AnimationState>());
        s = states_.back().get();
        s->name = std::move(name);
    }
    s->length = length;
    s->wrap = wrap;
    s->pose = pose;
    // A state that existed keeps its speed and goes on playing, with its time cut to the new
    // length: 2.0 s into a clip now 1.5 s long becomes 1.5.
    s->time = std::min(s->time, length);
    return *s;
}

bool Animation::has_clip(std::string_view name) const {
    return find(name) != nullptr;
}

AnimationState* Animation::state(std::string_view name) {
    return lookup(name, "state");
}

const AnimationState* Animation::state(std::string_view name) const {
    return lookup(name, "state");
}

AnimationState& Animation::operator[](std::string_view name) {
    if (AnimationState* s = lookup(name, "state")) return *s;
    // Reset on each miss, so writes made after an earlier miss do not show up here.
    scratch_ = AnimationState{};
    return scratch_;
}

bool Animation::play() {
    if (clip.empty()) {
        warn_once("play:", concat("Animation '", game_object().name(), "': no default clip"));
        return false;
    }
    return play(clip);
}

bool Animation::play(std::string_view name) {
    AnimationState* target = lookup(name, "play");
    if (!target) return false;
    for (auto& s : states_)
        if (s.get() != target && s->enabled) {
            s->enabled = false;
            s->time = 0.0f;
        }
    // Returning here keeps the time and weight of a clip that is already running.
    if (target->enabled) return true;
    // Played backwards from 0, a Once clip would end on its first advance, so it starts from its
    // end: at 2 s for a clip 2 s long.
    if (target->speed < 0.0f && target->time <= 0.0f) target->time = target->length;
    target->enabled = true;
    target->weight = 1.0f;
    return true;
}

bool Animation::cross_fade(std::string_view name, float /*fade_length*/) {
    return play(name);
}

void Animation::stop() {
    for (auto& s : states_) {
        s->enabled = false;
        s->time = 0.0f;
    }
}

void Animation::stop(std::string_view name) {
    if (AnimationState* s = lookup(name, "stop")) {
        s->enabled = false;
        s->time = 0.0f;
    }
}

void Animation::rewind() {
    for (auto& s : states_)
        s->time = 0.0f;
}

void Animation::rewind(std::string_view name) {
    if (AnimationState* s = lookup(name, "rewind")) s->time = 0.0f;
}

bool Animation::is_playing() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

bool Animation::is_playing(std::string_view name) const {
    const AnimationState* s = lookup(name, "is_playing");
    return s && s->enabled;
}

float Animation::clip_length(std::string_view name) const {
    const AnimationState* s = lookup(name, "clip_length");
    return s ? s->length : 0.0f;
}

ClipPose Animation::pose() const {
    ClipPose sum;
    for (const auto& s : states_) {
        ClipPose p = s->sample_pose();
        sum.position_offset += p.position_offset;
        sum.euler_offset += p.euler_offset;
    }
    return sum;
}

void Animation::advance(float dt) {
    for (auto& s : states_)
        if (s->enabled) advance_state(*s, dt);
}

void Animation::start() {
    if (play_automatically && !clip.empty()) play(clip);
}

void Animation::late_update() {
    advance(time().delta_time());
}

AnimationState* Animation::find(std::string_view name) const {
    for (const auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

AnimationState* Animation::lookup(std::string_view name, std::string_view action) const {
    if (AnimationState* s = find(name)) return s;
    // The key leaves out the action, so a missing clip is logged once, whether play, stop or state
    // asked for it first.
    warn_once(concat("clip:", name), concat("Animation '", game_object().name(), "': ", action,
                                            " of unknown clip '", name, "'"));
    return nullptr;
}

void Animation::warn_once(std::string_view key, std::string_view line) const {
    if (warned_.contains(key)) return;
    warned_.emplace(key);
    log(line);
}

void Animation::advance_state(AnimationState& s, float dt) {
    // NaN or infinity would stay in the time for good, since adding dt cannot bring it back to a
    // usable number.
    if (!std::isfinite(s.speed) || !std::isfinite(s.time)) {
        warn_once(concat("nan:", s.name), concat("Animation '", game_object().name(), "': clip '",
                                                 s.name, "' had a bad speed or time, reset"));
        s.speed = 1.0f;
        s.time = 0.0f;
    }
    s.time += dt * s.speed;
    const float len = s.length;
    switch (s.wrap) {
        case WrapMode::Once: {
            // The slack ends a clip a little early: one of 2 s ends at 1.9998 s. A clip of length
            // 0 ends on its first advance.
            const bool ended =
                s.speed >= 0.0f ? s.time >= len - end_slack(len) : s.time <= end_slack(len);
            if (ended) {
                s.enabled = false;
                s.time = 0.0f;
            }
            break;
        }
        case WrapMode::ClampForever:
            s.time = clamp(s.time, 0.0f, len);
            break;
        case WrapMode::Loop:
            s.time = repeat(s.time, len);
            break;
        case WrapMode::PingPong:
            // One cycle is there and back, so time runs to twice the length; phase() folds the
            // second half back.
            s.time = repeat(s.time, 2.0f * len);
            break;
    }
}

}  // namespace sp
