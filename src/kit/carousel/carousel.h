#pragma once
// A carousel widget: a row (or column) of items in a window that snaps to one item at a time.
// The items are the children of `content`, laid out by the scene `item_spacing` apart; the
// carousel slides `content` so that the current item sits where the first one started.
//
// - next / previous / snap_to never wrap around; indices outside the items are clamped.
// - A drag moves the row with the finger; when it is let go, the row drifts on with the
//   release speed, slowing down, and settles on the nearest item. The row never leaves the
//   range of its items.
// - Time is unscaled: menus move while the game is frozen.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace sp {

class GameObject;

class Carousel : public Component {
  public:
    Ref<RectTransform> content;  // the scene sets it; its children are the items
    bool horizontal = true;
    float item_spacing = 200.0f;   // canvas units between neighbouring items
    float snap_time = 0.25f;       // seconds to settle on an item
    float friction = 4.0f;         // how fast a released drift slows (1/s)
    UiEvent<int> on_item_changed;  // the index the carousel settles on

    int item_count() const;
    int current_index() const { return index_; }
    // Scroll distance from the first item, in canvas units (0 at item 0).
    float offset() const { return offset_; }
    bool is_moving() const { return snapping_ || drifting_ || dragging_; }

    void snap_to(int index);
    // Snaps to the item that is this child of `content`; false when it is not one.
    bool snap_to(const GameObject& item);
    void next();
    void previous();

    void begin_drag();
    // Finger movement along the carousel's axis in canvas units (positive: towards later items).
    void drag(float distance);
    // Release with the finger's speed (canvas units per second, same sign as drag).
    void end_drag(float speed);

  protected:
    void start() override;
    void update() override;

  private:
    float max_offset() const;
    int nearest_index() const;
    void place();
    void settle(int index);

    glm::vec2 home_{0.0f};
    bool homed_ = false;
    float offset_ = 0.0f;
    int index_ = 0;
    bool dragging_ = false;
    bool drifting_ = false;
    float speed_ = 0.0f;
    bool snapping_ = false;
    float snap_from_ = 0.0f;
    float snap_to_ = 0.0f;
    float snap_elapsed_ = 0.0f;
};

}  // namespace sp
