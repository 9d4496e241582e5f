/*
 * Keeps the backend pointer non-null from construction on, which lets the forwarding methods use
 * it unchecked.
 */
#include "services/advertising.h"

#include <utility>

namespace sp {

Advertising::Advertising(Engine& /*engine*/) : backend_(std::make_unique<LocalAdsBackend>()) {}

void Advertising::set_rectangle_banner_active(bool active) {
    // Kept here too, so the flag can be read without asking the backend.
    rectangle_banner_active_ = active;
    backend_->set_rectangle_banner_active(active);
}

void Advertising::show_rewarded_video(std::function<void()> on_complete) {
    if (!on_complete) on_complete = [] {};  // a backend may call it unconditionally
    backend_->show_rewarded_video(std::move(on_complete));
}

void Advertising::set_backend(std::unique_ptr<AdsBackend> backend) {
    if (!backend) {
        log("ads: refused an empty backend; keeping the current one");
        return;
    }
    // Destroys the previous backend, so pointers and references to it obtained earlier become
    // invalid.
    backend_ = std::move(backend);
}

}  // namespace sp
