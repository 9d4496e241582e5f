#pragma once
// The advertising service provider behind the Advertising service.
#include <functional>

#include "services/ad_types.h"

namespace sp {

class AdsBackend {
  public:
    virtual ~AdsBackend() = default;

    virtual void show_banner() = 0;
    virtual void hide_banner() = 0;
    virtual void request_rectangle_banner(BannerPosition position) = 0;
    virtual void hide_rectangle_banner() = 0;
    virtual void set_rectangle_banner_active(bool active) = 0;
    // Returns at once; the game never waits for an interstitial.
    virtual void show_interstitial(AdPlacement placement) = 0;
    virtual void show_ad_suite() = 0;
    virtual bool rewarded_video_available() const = 0;
    // `on_complete` runs only if the video is watched to the end, possibly frames later: it
    // must hold Ref<T>s, not raw pointers, to anything in a scene.
    virtual void show_rewarded_video(std::function<void()> on_complete) = 0;
};

}  // namespace sp
