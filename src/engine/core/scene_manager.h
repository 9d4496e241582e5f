#pragma once
// Scene builders by name and build index; loads swap scenes at the end of a frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sp {

class Engine;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;

// A background scene load: progress rises over a few frames to 1, then the scene swaps.
class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool is_done() const { return done_; }
    // While false the load holds at 0.9 and does not swap.
    bool allow_scene_activation = true;

  private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
};

class SceneManager {
  public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // Returns the build index of the new scene.
    int add_scene(std::string name, SceneBuilder builder);
    // Another name that loads `target` (which must already be in the build); false and a log
    // line otherwise. The loaded scene keeps the target's name.
    bool add_alias(std::string alias, std::string_view target);
    bool has_scene(std::string_view name) const;
    int scene_count_in_build() const { return static_cast<int>(entries_.size()); }
    std::string scene_name(int build_index) const;

    // Requests a load at the end of this frame; false (and a log line) for unknown scenes.
    bool load_scene(std::string_view name);
    bool load_scene(int build_index);
    // Empty when the scene is unknown.
    std::shared_ptr<AsyncOperation> load_scene_async(std::string_view name);
    std::shared_ptr<AsyncOperation> load_scene_async(int build_index);
    // Loads at once; for start-up and tests, never from inside a frame.
    bool load_now(std::string_view name);

    Scene& active_scene() { return *active_; }
    const Scene& active_scene() const { return *active_; }
    const std::string& active_scene_name() const;
    // The error of the last load whose builder failed; empty after a good load.
    const std::string& last_error() const { return last_error_; }
    int loads_completed() const { return loads_completed_; }
    static constexpr int kAsyncFrames = 10;

    // Engine: end of frame, after destroys.
    void apply_pending();

  private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    std::optional<int> index_of(std::string_view name) const;
    void swap_to(int index);

    Engine& engine_;
    std::vector<Entry> entries_;
    std::vector<std::pair<std::string, int>> aliases_;
    std::unique_ptr<Scene> active_;
    std::optional<int> pending_;
    std::optional<int> pending_async_;
    std::shared_ptr<AsyncOperation> async_;
    std::string last_error_;
    int loads_completed_ = 0;
};

}  // namespace sp
