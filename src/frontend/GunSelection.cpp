#include "frontend/GunSelection.h"

namespace sp {

void GunSelection::reset_statics() {
    currentGun = 0;
    currentCategorry = 0;
    ins.reset();
}

void GunSelection::awake() {
    ins = this;
}

void GunSelection::on_destroy() {
    if (ins.get() == this) ins.reset();
}

}  // namespace sp
