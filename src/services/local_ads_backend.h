#pragma once
// Advertising backend that displays nothing: it logs each request in one line and records
// it. With no video to show, a rewarded video counts as watched to its end at once, so the
// offers behind one pay; a test can hold videos and complete them itself.
#include <functional>
#include <string>
#include <vector>

#include "services/ads_backend.h"

namespace sp {

struct AdRequest {
    enum class Kind {
        show_banner,
        hide_banner,
        request_rectangle_banner,
        hide_rectangle_banner,
        set_rectangle_banner_active,
        show_interstitial,
        show_ad_suite,
        show_rewarded_video,
    };

    Kind kind;
    std::string detail;  // position, placement or flag value; empty otherwise

    friend bool operator==(const AdRequest&, const AdRequest&) = default;
};

class LocalAdsBackend : public AdsBackend {
  public:
    void show_banner() override;
    void hide_banner() override;
    void request_rectangle_banner(BannerPosition position) override;
    void hide_rectangle_banner() override;
    void set_rectangle_banner_active(bool active) override;
    void show_interstitial(AdPlacement placement) override;
    void show_ad_suite() override;
    bool rewarded_video_available() const override { return true; }
    void show_rewarded_video(std::function<void()> on_complete) override;

    const std::vector<AdRequest>& requests() const { return requests_; }
    // While held, a rewarded video stays pending until complete_rewarded_video().
    void hold_videos(bool hold) { hold_videos_ = hold; }
    bool rewarded_video_pending() const { return static_cast<bool>(pending_reward_); }
    // Plays the pending video to its end: runs its callback once. False if none was pending.
    bool complete_rewarded_video();

  private:
    void note(AdRequest::Kind kind, std::string_view what, std::string detail = {});

    std::vector<AdRequest> requests_;
    std::function<void()> pending_reward_;
    bool hold_videos_ = false;
    bool paying_ = false;
};

}  // namespace sp
