/*
 * Maps scene names, aliases and build indices to builders, and keeps one scene active. A load
 * request only records an index in the entry table; apply_pending acts on it later, putting a
 * direct request before a background one, while load_now swaps on the spot. Both routes end in
 * swap_to, which tears down the old scene, runs the builder inside a build scope and falls back to
 * an empty scene if the builder throws. Indices stay valid because entries are never removed.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/util/log.h"

namespace sp {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), active_(std::make_unique<Scene>(engine, "Untitled", -1)) {}

SceneManager::~SceneManager() {
    // Tear the scene down while the manager is still whole: destroy hooks may ask for it.
    std::unique_ptr<Scene> old = std::move(active_);
    // The move left active_ null and active_scene() dereferences it, so an empty scene has to be
    // in place before the old one goes.
    active_ = std::make_unique<Scene>(engine_, "Untitled", -1);
    old.reset();
    active_.reset();
}

int SceneManager::add_scene(std::string name, SceneBuilder builder) {
    // A known name keeps its index and gets a new builder, so aliases stay right. The search
    // covers aliases too: adding under an alias replaces its target's builder.
    if (auto existing = index_of(name)) {
        entries_[static_cast<size_t>(*existing)].builder = std::move(builder);
        return *existing;
    }
    entries_.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(entries_.size()) - 1;
}

bool SceneManager::add_alias(std::string alias, std::string_view target) {
    const auto index = index_of(target);
    if (!index) {
        log("Scene alias '", alias, "' names '", target, "', which is not in the build");
        return false;
    }
    // index_of returns the first match, so an older entry for this alias would hide the new one.
    std::erase_if(aliases_, [&](const auto& a) { return a.first == alias; });
    aliases_.emplace_back(std::move(alias), *index);
    return true;
}

bool SceneManager::has_scene(std::string_view name) const {
    return index_of(name).has_value();
}

std::string SceneManager::scene_name(int build_index) const {
    if (build_index < 0 || build_index >= scene_count_in_build()) return {};
    return entries_[static_cast<size_t>(build_index)].name;
}

std::optional<int> SceneManager::index_of(std::string_view name) const {
    // Real names win: an alias spelled like a scene is never reached.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<int>(i);
    for (const auto& [alias, index] : aliases_)
        if (alias == name) return index;
    return std::nullopt;
}

bool SceneManager::load_scene(std::string_view name) {
    auto index = index_of(name);
    if (!index) {
        log("Scene '", name, "' couldn't be loaded because it is not in the build");
        return false;
    }
    pending_ = index;
    return true;
}

bool SceneManager::load_scene(int build_index) {
    if (build_index < 0 || build_index >= scene_count_in_build()) {
        log("Scene with build index ", build_index, " couldn't be loaded: the build has ",
            scene_count_in_build(), " scenes");
        return false;
    }
    pending_ = build_index;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::load_scene_async(std::string_view name) {
    auto index = index_of(name);
    if (!index) {
        log("Scene '", name, "' couldn't be loaded because it is not in the build");
        return nullptr;
    }
    return load_scene_async(*index);
}

std::shared_ptr<AsyncOperation> SceneManager::load_scene_async(int build_index) {
    if (build_index < 0 || build_index >= scene_count_in_build()) {
        log("Scene with build index ", build_index, " couldn't be loaded asynchronously");
        return nullptr;
    }
    async_ = std::make_shared<AsyncOperation>();
    pending_async_ = build_index;
    return async_;
}

bool SceneManager::load_now(std::string_view name) {
    auto index = index_of(name);
    if (!index) {
        log("Scene '", name, "' couldn't be loaded because it is not in the build");
        return false;
    }
    swap_to(*index);
    return last_error_.empty();
}

const std::string& SceneManager::active_scene_name() const {
    return active_->name();
}

void SceneManager::apply_pending() {
    if (pending_) {
        int index = *pending_;
        // Cleared before the swap, because destroy hooks and the builder run inside it and may
        // request another load, which then waits for the next call.
        pending_.reset();
        if (async_) async_->done_ = true;  // a direct load supersedes a background one
        async_.reset();
        pending_async_.reset();
        swap_to(index);
        return;
    }
    if (!async_) return;
    // Nine steps of 0.9 / 9 = 0.1 lead from 0 to 0.9, so the ninth call can swap. The tolerance in
    // the test below absorbs rounding in the sum.
    constexpr float kStep = 0.9f / (kAsyncFrames - 1);
    async_->progress_ = std::min(0.9f, async_->progress_ + kStep);
    if (async_->progress_ + 1e-4f < 0.9f || !async_->allow_scene_activation) return;
    async_->progress_ = 1.0f;
    async_->done_ = true;
    int index = *pending_async_;
    async_.reset();
    pending_async_.reset();
    swap_to(index);
}

void SceneManager::swap_to(int index) {
    const Entry& entry = entries_[static_cast<size_t>(index)];
    // The old scene's destroy hooks run while a fresh scene is already active.
    std::unique_ptr<Scene> old = std::move(active_);
    active_ = std::make_unique<Scene>(engine_, entry.name, index);
    old.reset();
    engine_.time().mark_level_loaded();
    last_error_.clear();
    try {
        // The scope refers to the new scene, so it must close before the error path below can
        // replace that scene.
        Scene::BuildScope scope(*active_);
        if (entry.builder) entry.builder(*active_);
    } catch (const std::exception& e) {
        last_error_ = e.what();
    } catch (...) {
        last_error_ = "unknown error";
    }
    if (!last_error_.empty()) {
        log("Scene '", entry.name, "' failed to load: ", last_error_);
        // Drops the half-built scene for an empty one with the same name and index, so
        // active_scene() still works.
        active_ = std::make_unique<Scene>(engine_, entry.name, index);
    }
    // Failed loads count too.
    ++loads_completed_;
}

}  // namespace sp
