#pragma once
// The engine context: the one object that owns time, scenes, input, the saved store, the
// random source and the log, and runs frames in the fixed order.
//
// Frame order: input -> fixed steps (fixed_update, systems, fixed-step routines) -> start of
// new components -> update -> timed calls -> routines -> late_update -> destroys -> pending
// scene load -> saved-store flush.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/touch_input.h"
#include "engine/prefs/prefs_store.h"
#include "engine/time/time.h"
#include "engine/util/log.h"
#include "engine/util/random.h"

namespace sp {

struct EngineConfig {
    std::filesystem::path data_dir{};  // empty: the saved store lives in memory only
    // Data the game can build again from its content (navigation meshes); empty: none is kept.
    std::filesystem::path cache_dir{};
    uint32_t seed = 1;
    float frame_time = 1.0f / 60.0f;  // fixed frame time of headless runs
    bool echo_log = true;
};

// An engine-wide service created on first use (audio listener, ads, ...).
class EngineService {
  public:
    virtual ~EngineService() = default;
};

class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine. Constructing an engine makes it current until it is destroyed.
    static Engine& current();
    static bool has_current();

    const EngineConfig& config() const { return config_; }
    Time& time() { return time_; }
    SceneManager& scenes() { return *scenes_; }
    Scene& scene() { return scenes_->active_scene(); }
    TouchInput& input() { return input_; }
    PrefsStore& prefs() { return *prefs_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    Application& application() { return application_; }

    template <class S>
    S& service();

    // One frame of the configured frame time, or of `real_dt` seconds.
    void step();
    void step(float real_dt);
    void run_frames(int frames);
    // True while step() runs: what happens outside it comes from the player or a driver.
    bool in_frame() const { return in_frame_; }
    // Steps fixed frames until `seconds` of unscaled time have passed.
    void run_for(double seconds);

  private:
    EngineConfig config_;
    Log log_;
    Log* previous_log_;
    Engine* previous_engine_;
    Time time_;
    Random random_;
    TouchInput input_;
    std::unique_ptr<PrefsStore> prefs_;
    Application application_;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineService>>> services_;
    std::unique_ptr<SceneManager> scenes_;
    bool in_frame_ = false;
};

template <class S>
S& Engine::service() {
    for (auto& [type, s] : services_)
        if (type == std::type_index(typeid(S))) return static_cast<S&>(*s);
    auto owned = std::make_unique<S>(*this);
    S& ref = *owned;
    services_.emplace_back(std::type_index(typeid(S)), std::move(owned));
    return ref;
}

// Shorthands for game code, all on the current engine.
inline Engine& engine() {
    return Engine::current();
}
inline Time& time() {
    return Engine::current().time();
}
inline TouchInput& input() {
    return Engine::current().input();
}
inline PrefsStore& prefs() {
    return Engine::current().prefs();
}
inline Random& rng() {
    return Engine::current().random();
}
inline SceneManager& scenes() {
    return Engine::current().scenes();
}
inline Scene& active_scene() {
    return Engine::current().scene();
}
inline Application& application() {
    return Engine::current().application();
}

inline GameObject* find(std::string_view name) {
    return active_scene().find(name);
}
inline GameObject* find_with_tag(std::string_view tag) {
    return active_scene().find_with_tag(tag);
}
inline std::vector<GameObject*> find_objects_with_tag(std::string_view tag) {
    return active_scene().find_objects_with_tag(tag);
}
template <class T>
T* find_object_of_type(bool include_inactive = false) {
    return active_scene().find_object_of_type<T>(include_inactive);
}
template <class T>
std::vector<T*> find_objects_of_type(bool include_inactive = false) {
    return active_scene().find_objects_of_type<T>(include_inactive);
}
inline void destroy(GameObject& object, float delay = 0.0f) {
    object.scene().destroy(object, delay);
}
inline void destroy(Component& component) {
    component.scene().destroy(component);
}
inline GameObject& instantiate(const Prefab& prefab, glm::vec3 position = glm::vec3(0.0f),
                               glm::quat rotation = glm::quat(1, 0, 0, 0),
                               Transform* parent = nullptr) {
    return active_scene().instantiate(prefab, position, rotation, parent);
}

}  // namespace sp
