#include "frontend/filler.h"

#include "engine/core/engine.h"
#include "engine/ui/image.h"

namespace sp {

void filler::on_enable() {
    isfilling = true;
}

void filler::update() {
    if (!isfilling) return;
    Image* bar = get_component<Image>();
    if (!bar) return;
    if (bar->fill_amount() >= 1.0f) {
        bar->set_fill_amount(1.0f);
        isfilling = false;
        return;
    }
    // Real time: the bar runs during loads and freezes alike.
    const float step =
        fillSeconds > 0.0f ? scene().engine().time().unscaled_delta_time() / fillSeconds : 1.0f;
    bar->set_fill_amount(bar->fill_amount() + step);
}

}  // namespace sp
