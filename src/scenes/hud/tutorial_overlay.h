#pragma once
// The first match's controls tutorial on the HUD: a dimming overlay over the touch controls
// with one moving hand per step and a hint box. The tutorial on the director's object lifts
// the look area, the move stick and the fire button above the dimming in turn.
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "match/GameManager.h"

namespace sp {

// `touch` holds the "Joystick" and the "FireButton"; the overlay and the look area join it.
// Nothing is built when the director's object carries no tutorial.
void build_tutorial_overlay(Scene& scene, GameObject& touch, GameManager& director);

}  // namespace sp
