#include "frontend/tdmmatchtutorial.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "store/keys.h"

namespace sp {

void tdmmatchtutorial::on_enable() {
    // 3 is seen; a larger value is past it too and never brings the pointer back.
    if (scene().engine().prefs().get_int(keys::TdmTutorial, 1) >= 3) return;
    Ref<GameObject> picture = tutorialimg;
    invoke("showtutorial", 2.5f, [picture] {
        if (picture) picture->set_active(true);
    });
}

}  // namespace sp
