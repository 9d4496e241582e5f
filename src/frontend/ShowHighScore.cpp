/*
 * Writes the saved high score into this object's text once, at start; later changes do not show.
 */
#include "frontend/ShowHighScore.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "store/keys.h"

namespace sp {

void ShowHighScore::start() {
    if (Text* label = get_component<Text>())
        label->text = std::to_string(scene().engine().prefs().get_int(keys::HighScore));
}

}  // namespace sp
