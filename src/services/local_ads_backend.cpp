#include "services/local_ads_backend.h"

#include <utility>

#include "engine/util/log.h"

namespace sp {

using Kind = AdRequest::Kind;

void LocalAdsBackend::note(Kind kind, std::string_view what, std::string detail) {
    if (detail.empty())
        log("ads: ", what, " (nothing shown)");
    else
        log("ads: ", what, " ", detail, " (nothing shown)");
    requests_.push_back({kind, std::move(detail)});
}

void LocalAdsBackend::show_banner() {
    note(Kind::show_banner, "show banner");
}

void LocalAdsBackend::hide_banner() {
    note(Kind::hide_banner, "hide banner");
}

void LocalAdsBackend::request_rectangle_banner(BannerPosition position) {
    note(Kind::request_rectangle_banner, "request rectangle banner at",
         std::string(banner_position_name(position)));
}

void LocalAdsBackend::hide_rectangle_banner() {
    note(Kind::hide_rectangle_banner, "hide rectangle banner");
}

void LocalAdsBackend::set_rectangle_banner_active(bool active) {
    note(Kind::set_rectangle_banner_active, "rectangle banner active", active ? "true" : "false");
}

void LocalAdsBackend::show_interstitial(AdPlacement placement) {
    note(Kind::show_interstitial, "show interstitial", std::string(ad_placement_name(placement)));
}

void LocalAdsBackend::show_ad_suite() {
    note(Kind::show_ad_suite, "show ad suite");
}

void LocalAdsBackend::show_rewarded_video(std::function<void()> on_complete) {
    // A newer request replaces an unwatched one, whose reward is then never given.
    note(Kind::show_rewarded_video, "show rewarded video");
    pending_reward_ = std::move(on_complete);
    // A reward that asks for another video leaves that one pending rather than recursing.
    if (!hold_videos_ && !paying_) complete_rewarded_video();
}

bool LocalAdsBackend::complete_rewarded_video() {
    if (!pending_reward_) return false;
    // Cleared before the call, so a callback that requests another video keeps it pending.
    std::function<void()> reward = std::exchange(pending_reward_, nullptr);
    struct Paying {
        bool& flag;
        ~Paying() { flag = false; }  // also when the reward throws
    };
    paying_ = true;
    const Paying guard{paying_};
    reward();
    return true;
}

}  // namespace sp
