#pragma once
// Templates of the bots: enemy soldiers and allies in several looks, zombies and zombie dogs
// (melee), paratroopers on a parachute rig, and the menu's parachuting figure. A soldier is a
// character mover with a bot brain, health, hit zones (head and torso), a gun (NPCAttack), a
// sound source, an animator with the trigger "Reload" and a name tag; its death is wired to the
// match director. The feet are at the template's origin.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/prefab.h"

namespace sp {

class GameObject;

struct BotLook {
    std::string name;
    glm::vec4 body;
    glm::vec4 head;
};

// One soldier of `team` (0: the player's team, 1: enemies, tagged "Enemy").
Prefab soldier_template(const BotLook& look, int team);
// The enemy team's looks (three) and the allies' looks (two).
std::vector<Prefab> enemy_soldier_templates();
std::vector<Prefab> ally_soldier_templates();

// Zombies (tag "Flesh", on the enemy team, melee hits) in two looks, and the zombie dog: a
// low, fast melee variant.
std::vector<Prefab> zombie_templates();
Prefab zombie_dog_template();

// A soldier hanging under a parachute rig: released at 2.5 s or on touching an object tagged
// "Ground", rig removed at 3 s. Instantiate it above the ground.
Prefab paratrooper_template(const BotLook& look, int team);
// A practice target for the try-gun range (tag "Enemy"): a soldier that walks its beat and
// turns to face the player but carries no gun; its death reports nothing to a match.
Prefab target_dummy_template();
// The menu decoration: a figure under a canopy that sinks slowly; no brain, no gun.
Prefab menu_parachute_figure_template();

// Reuse of a soldier, zombie or paratrooper copy (a spawner's pools). prepare: its body's
// removal calls `removed` instead of destroying it, and a paratrooper's rig is kept and hidden
// instead of destroyed. reset: back to how it was built, at its pose (health, brain, gun, sound,
// animators, name, the drop). gather: a released paratrooper back under its rig.
void prepare_bot_for_reuse(GameObject& root, std::function<void()> removed);
void reset_bot(GameObject& root);
void gather_bot(GameObject& root);

}  // namespace sp
