/*
 * Reads the saved record once at start, so a streak set later does not change a label already
 * showing.
 */
#include "frontend/MaxStreakShow.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "store/keys.h"

namespace sp {

void MaxStreakShow::start() {
    if (Text* label = get_component<Text>())
        label->text = "MAX KILL STREAK : " +
                      std::to_string(scene().engine().prefs().get_int(keys::MaxKillStreak));
}

}  // namespace sp
