#pragma once
// The legacy clip player: named clips with lengths, advanced by scaled time x speed in
// late_update. Headless it still knows when a clip is over, which game logic waits on.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/core/component.h"

namespace sp {

class Animation : public Component {
  public:
    std::string clip;  // the default clip, played by play() and on start
    bool play_automatically = true;

    // Adding a name that exists replaces its length, wrap and pose.
    AnimationState& add_clip(std::string name, float length, WrapMode wrap = WrapMode::Once,
                             std::optional<ClipPose> pose = std::nullopt);
    bool has_clip(std::string_view name) const;
    size_t clip_count() const { return states_.size(); }
    // nullptr (and one log line per name) for unknown clips.
    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const;
    // Unknown names give a detached scratch state, so writes to it are harmless.
    AnimationState& operator[](std::string_view name);

    // Plays the clip and stops the others. A playing clip keeps going; a stopped one starts
    // from its time (0 after a stop), or from its end when the speed is negative.
    bool play();
    bool play(std::string_view name);
    // No blending yet: the same as play.
    bool cross_fade(std::string_view name, float fade_length = 0.3f);
    // Stopping rewinds.
    void stop();
    void stop(std::string_view name);
    void rewind();
    void rewind(std::string_view name);

    bool is_playing() const;
    bool is_playing(std::string_view name) const;
    // 0 for unknown clips.
    float clip_length(std::string_view name) const;

    // Sum of the playing clips' offsets; the renderer adds it, the transform is untouched.
    ClipPose pose() const;

    // Advances every playing clip by dt seconds of scaled time (late_update does this).
    void advance(float dt);

  protected:
    void start() override;
    void late_update() override;

  private:
    AnimationState* find(std::string_view name) const;
    AnimationState* lookup(std::string_view name, std::string_view action) const;
    void warn_once(std::string_view key, std::string_view line) const;
    void advance_state(AnimationState& s, float dt);

    std::vector<std::unique_ptr<AnimationState>> states_;
    AnimationState scratch_;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace sp
