#pragma once
// Tells a component that lays out interface elements every frame whether anything their
// rectangles are worked out from changed since it last looked: the screen size, the canvas
// scaler's settings, a move, scale or re-parenting of an element or anything above it, or the
// layout fields of any RectTransform on the way up to the root canvas. Looking costs a few
// comparisons; the chains are walked again only after a re-parenting.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace sp {

class LayoutWatch {
  public:
    // Room for a few elements and their chains, so that a first look in a running scene (an
    // element shown late) takes no allocation.
    LayoutWatch() {
        elements_.reserve(4);
        chain_.reserve(16);
    }

    // True on the first look, when the watched elements are other ones than last time, and
    // when anything they lay out from changed; remembers what it saw. A null element is
    // watched as missing.
    bool changed(std::initializer_list<const RectTransform*> elements);

  private:
    struct Fields {
        glm::vec2 anchor_min, anchor_max, pivot, size_delta, anchored_position;
        bool operator==(const Fields&) const = default;
    };
    struct Scaler {
        CanvasScaleMode mode;
        glm::vec2 reference_resolution;
        float match, constant;
        bool operator==(const Scaler&) const = default;
    };
    struct Element {
        const RectTransform* element;
        uint32_t version;
    };
    struct Watched {
        Ref<RectTransform> rect;
        Fields seen;
    };

    static Fields fields_of(const RectTransform& r);
    static Scaler scaler_of(const CanvasScaler& s);
    bool same_elements(std::initializer_list<const RectTransform*> elements) const;
    void collect(std::initializer_list<const RectTransform*> elements);
    void add_chain(const RectTransform& element);

    bool looked_ = false;
    glm::ivec2 screen_{0};
    std::vector<Element> elements_;
    std::vector<Watched> chain_;  // every RectTransform the elements' rectangles read
    Ref<CanvasScaler> scaler_;
    Scaler scaler_seen_{};
};

}  // namespace sp
