/*
 * Forwards this panel's enable and disable to the shop, if one is set.
 */
#include "frontend/ShopPanelHooks.h"

#include "frontend/GunSelection.h"

namespace sp {

void ShopPanelHooks::on_enable() {
    if (shop) shop->panel_shown();
}

void ShopPanelHooks::on_disable() {
    if (shop) shop->panel_hidden();
}

}  // namespace sp
