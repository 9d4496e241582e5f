#pragma once
// Sits on the gun shop's panel and tells the shop when the panel is switched on or off. The
// shop itself lives on an object that stays on, so that it starts with the menu even while
// its panel is hidden.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace sp {

class GunSelection;

class ShopPanelHooks : public Component {
  public:
    Ref<GunSelection> shop;

  protected:
    void on_enable() override;
    void on_disable() override;
};

}  // namespace sp
