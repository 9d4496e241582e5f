/*
 * Adds 0.005 to the bar per frame, about 200 frames from empty at any frame rate, then loads the
 * menu once.
 */
#include "frontend/loadscene.h"

#include "engine/core/engine.h"

namespace sp {

void loadscene::update() {
    if (!filling || !m_Slider) return;
    m_Slider->set_fill_amount(m_Slider->fill_amount() + 0.005f);
    if (m_Slider->fill_amount() >= 1.0f && !loading) {
        filling = false;
        scene().engine().scenes().load_scene("MainMenu");
        loading = true;
    }
}

}  // namespace sp
