#pragma once
// Sounds made at load instead of downloaded: a clip's name picks its sound class ("rifle_fire",
// "steps_run", "music_campaign", ...) and the synthesizer writes exactly the clip's length, so a
// sound ends when the engine says the clip ends. Long music is written as a shorter bar pattern
// that the mixer repeats over the clip's length.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sp::render {

enum class SoundClass {
    Pistol,
    HeavyPistol,
    Rifle,
    HeavyRifle,
    Smg,
    Shotgun,
    Sniper,
    MachineGun,
    Launcher,
    BotShot,
    DryClick,
    Reload,
    Ready,
    Pump,
    Shell,
    Explosion,
    Steps,
    Ladder,
    Jump,
    Land,
    Hurt,
    Death,
    Growl,
    Pickup,
    UiClick,
    UiMove,
    Switch,
    Throw,
    Swing,
    Ambient,
    Music,
    Voice,
    Streak,
    Other,
};

SoundClass sound_class_of(std::string_view clip_name);
const char* sound_class_name(SoundClass c);

struct SynthClip {
    std::shared_ptr<const std::vector<float>> samples;  // mono
    int rate = 48000;
    // The samples repeat to fill the clip's length (long music); else they are the whole clip.
    bool tiled = false;
};

// Longer clips than this are written as a repeating tile.
inline constexpr float kLongestUntiled = 12.0f;

SynthClip synthesize_clip(std::string_view name, float length_seconds, int rate);

// Clips made once per name and length, kept for the whole run.
class ClipBank {
  public:
    explicit ClipBank(int rate = 48000) : rate_(rate) {}
    const SynthClip& get(std::string_view name, float length_seconds);
    size_t size() const { return clips_.size(); }

  private:
    int rate_;
    std::map<std::pair<std::string, int64_t>, SynthClip, std::less<>> clips_;
};

}  // namespace sp::render
