#pragma once
// The advertising service the game asks for ads. It forwards every request to its backend
// (the local one by default, which shows nothing) and holds the rectangle-banner flag.
#include <functional>
#include <memory>

#include "engine/core/engine.h"
#include "services/ads_backend.h"
#include "services/local_ads_backend.h"

namespace sp {

class Advertising : public EngineService {
  public:
    explicit Advertising(Engine& engine);

    void show_banner() { backend_->show_banner(); }
    void hide_banner() { backend_->hide_banner(); }
    void request_rectangle_banner(BannerPosition position) {
        backend_->request_rectangle_banner(position);
    }
    void hide_rectangle_banner() { backend_->hide_rectangle_banner(); }
    void set_rectangle_banner_active(bool active);
    bool rectangle_banner_active() const { return rectangle_banner_active_; }
    void show_interstitial(AdPlacement placement) { backend_->show_interstitial(placement); }
    void show_ad_suite() { backend_->show_ad_suite(); }
    bool rewarded_video_available() const { return backend_->rewarded_video_available(); }
    void show_rewarded_video(std::function<void()> on_complete);

    void set_backend(std::unique_ptr<AdsBackend> backend);
    AdsBackend& backend() { return *backend_; }
    // The local backend, or null once another one was installed.
    LocalAdsBackend* local() { return dynamic_cast<LocalAdsBackend*>(backend_.get()); }

  private:
    std::unique_ptr<AdsBackend> backend_;
    bool rectangle_banner_active_ = false;
};

}  // namespace sp
