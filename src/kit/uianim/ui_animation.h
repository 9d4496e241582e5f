#pragma once
// The user-interface animation service: a panel's prepared animations, played by name. Each
// animation is a set of tracks that slide an element's anchored position from an offset to its
// home place ("in") or from home to the offset ("out") over a duration along an ease curve.
// Scene builders prepare the animations; components such as the panel triggers play them.
//
// - Time is unscaled: menus animate while a match is frozen at time scale 0.
// - Playing an animation replaces whatever the panel was playing and starts from the
//   track's first value, so a quick in-out-in never leaves an element half way.
// - A track whose element is gone is skipped.
// - A hidden panel does not animate. To be seen sliding out, a panel is closed: `close`
//   plays its "out" to the end and hides it then. An out asked for once the panel is already
//   hidden has nothing to show: the elements go back home, so the next showing starts clean
//   instead of resuming the slide away.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "kit/tween/ease.h"

namespace sp::uianim {

enum class Direction { In, Out };

struct Track {
    Ref<RectTransform> element;
    glm::vec2 offset{0.0f};  // canvas units away from the element's home place
    float delay = 0.0f;      // seconds before this track moves
};

struct Clip {
    std::string name;
    Direction direction = Direction::In;
    float duration = 0.3f;  // seconds of the slowest track, not counting its delay
    tween::Ease ease = tween::Ease::OutQuad;
    std::vector<Track> tracks;
};

class UiAnimation : public Component {
  public:
    // The names the panel triggers play.
    static constexpr std::string_view kIn = "in";
    static constexpr std::string_view kOut = "out";

    // Adds a prepared animation and takes each track's element position as its home place.
    Clip& add(Clip clip);
    const Clip* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }

    // Starts the named animation; false (and nothing changes) when the panel has none.
    bool play(std::string_view name);
    bool is_playing() const { return playing_ >= 0; }
    const std::string& playing_name() const;
    // Seconds the named animation takes, delays included; 0 when there is none.
    float length(std::string_view name) const;

    // Plays "out" to its end, then hides the panel; hides it at once when there is no "out"
    // or the panel is not showing.
    void close();
    // From close until the panel is hidden at the end of the out, that hide included.
    bool closing() const { return closing_; }

  protected:
    void update() override;
    void on_disable() override;

  private:
    struct Home {
        Ref<RectTransform> element;
        glm::vec2 position{0.0f};
    };
    glm::vec2 home_of(const RectTransform& element) const;
    void apply(const Clip& clip, float elapsed) const;
    void go_home();

    std::vector<Clip> clips_;
    std::vector<Home> homes_;
    int playing_ = -1;
    float elapsed_ = 0.0f;
    bool closing_ = false;
};

}  // namespace sp::uianim
