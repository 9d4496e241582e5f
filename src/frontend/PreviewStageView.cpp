/*
 * Keeps the yard camera's enabled state opposite to this component's own; an unset camera is
 * skipped.
 */
#include "frontend/PreviewStageView.h"

#include "engine/scene3d/camera.h"

namespace sp {

void PreviewStageView::on_enable() {
    if (yard_camera) yard_camera->set_enabled(false);
}

void PreviewStageView::on_disable() {
    if (yard_camera) yard_camera->set_enabled(true);
}

}  // namespace sp
