/*
 * Records the input of a run and plays it back. The recorder wraps the engine's input backend and
 * stores each UI click as the path of the clicked object's names; the player installs a backend
 * whose state it fills from the stream before each frame, then finds the buttons again by those
 * paths and clicks them.
 */
#include "app/replay.h"

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/util/log.h"

namespace sp::app {

namespace {

// "Canvas/Panel/OkButton": the clicked object's names from its root down.
std::string path_of(const GameObject& go) {
    std::string path = go.name();
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->game_object().name() + "/" + path;
    return path;
}

// Compares from the object upwards, without building strings. The path and the parents must run
// out together: "Panel/OkButton" does not match a button under Canvas/Panel, because Canvas is
// still left.
bool has_path(const GameObject& go, std::string_view path) {
    const Transform* t = &go.transform();
    for (;;) {
        const std::string& name = t->game_object().name();
        const std::size_t slash = path.rfind('/');
        const std::string_view last =
            slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (last != name) return false;
        t = t->parent();
        if (slash == std::string_view::npos) return t == nullptr;
        if (!t) return false;
        path = path.substr(0, slash);
    }
}

Button* button_at(Scene& scene, std::string_view path) {
    for (const auto& o : scene.objects())
        if (o->active_in_hierarchy() && has_path(*o, path))
            if (auto* b = o->get_component<Button>()) return b;
    return nullptr;
}

}  // namespace

ReplayRecorder::~ReplayRecorder() {
    // The listener captures this, so it must not outlive the recorder.
    if (attached_) engine_.input().set_click_listener({});
}

void ReplayRecorder::attach() {
    TouchInput& input = engine_.input();
    // The run's own backend (the autopilot's, or none) goes on working inside the recorder.
    input.set_backend(std::make_unique<RecordingInput>(input.take_backend(), writer_));
    input.set_click_listener(
        [this](const GameObject& clicked) { writer_.click(path_of(clicked)); });
    attached_ = true;
}

ReplayPlayer::ReplayPlayer(Engine& engine, std::span<const std::uint8_t> input)
    : engine_(engine), reader_(input) {
    auto backend = std::make_unique<ReplayInput>();
    // The engine owns the backend; this pointer is good only while that backend stays installed.
    backend_ = backend.get();
    engine_.input().set_backend(std::move(backend));
}

void ReplayPlayer::before_step() {
    if (!reader_.next(backend_->state, clicks_)) return;
    for (const std::string& path : clicks_) {
        // Looked up separately for each click, since an earlier click may have changed the scene.
        if (Button* b = button_at(engine_.scene(), path))
            b->click();
        else
            log("replay: no button at ", path, " to click");
    }
}

}  // namespace sp::app
