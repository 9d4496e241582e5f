#pragma once
// A screen, a canvas and a quick way to lay out elements on it.
#include <string>

#include "engine/engine_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace sp::test {

class UiTest : public EngineTest {
  protected:
    UiTest() { engine.application().set_screen_size(800, 600); }

    Canvas& make_canvas(const std::string& name, int sort_order = 0) {
        GameObject& go = scene().create(name);
        go.add_component<RectTransform>();
        Canvas& c = go.add_component<Canvas>();
        c.sort_order = sort_order;
        return c;
    }

    // A fixed-size element with its pivot at its centre, `center` from the parent's middle.
    RectTransform& element(const std::string& name, GameObject& parent, glm::vec2 center,
                           glm::vec2 size) {
        GameObject& go = scene().create(name, &parent);
        RectTransform& rt = go.add_component<RectTransform>();
        rt.set_fixed(glm::vec2(0.5f), size, center);
        return rt;
    }
    // Same, with the position given as the centre's point in canvas units from the
    // bottom-left corner of an 800x600 canvas.
    RectTransform& box_at(const std::string& name, GameObject& parent, glm::vec2 center,
                          glm::vec2 size) {
        return element(name, parent, center - glm::vec2(400.0f, 300.0f), size);
    }
};

}  // namespace sp::test
