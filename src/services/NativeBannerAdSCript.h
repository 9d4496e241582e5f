#pragma once
// On a panel that carries a rectangle banner: showing the panel swaps the standard banner for
// the rectangle one at `NativePos`, hiding it swaps back.
#include "engine/core/component.h"
#include "services/ad_types.h"

namespace sp {

class NativeBannerAdSCript : public Component {
  public:
    BannerPosition NativePos{};

  protected:
    void on_enable() override;
    void on_disable() override;
};

}  // namespace sp
