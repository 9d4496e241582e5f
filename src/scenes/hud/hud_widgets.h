#pragma once
// The HUD panels' shared makers: buttons that call the director and label-value rows.
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "match/GameManager.h"

namespace sp {

// A listener that reaches the director only while it lives.
void on_click(Button& button, GameManager& director, void (GameManager::*step)());
// A 160 x 60 button at `position` above the bottom of `parent` that calls `step`.
void panel_button(Scene& scene, const char* name, GameObject& parent, glm::vec2 position,
                  const char* label, GameManager& director, void (GameManager::*step)());
// A label with its value text on the right, `y` below the top of `box`; returns the value text.
Text& result_row(Scene& scene, GameObject& box, const char* label, float y);

}  // namespace sp
