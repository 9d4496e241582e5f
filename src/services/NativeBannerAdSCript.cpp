/*
 * Ties the choice of banner to the component's enabled state, with on_disable undoing what
 * on_enable did.
 */
#include "services/NativeBannerAdSCript.h"

#include "engine/core/engine.h"
#include "services/advertising.h"

namespace sp {

void NativeBannerAdSCript::on_enable() {
    auto& ads = engine().service<Advertising>();
    ads.hide_banner();
    // Requested again on each enable, so a changed NativePos takes effect the next time.
    ads.request_rectangle_banner(NativePos);
    ads.set_rectangle_banner_active(true);
}

void NativeBannerAdSCript::on_disable() {
    auto& ads = engine().service<Advertising>();
    ads.show_banner();
    ads.hide_rectangle_banner();
    ads.set_rectangle_banner_active(false);
}

}  // namespace sp
