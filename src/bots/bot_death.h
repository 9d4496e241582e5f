#pragma once
// Game-side reactions to a bot's death: the kit's CharacterDamage raises a generic death
// signal and this wiring reports it to the match director, the aim assist, the spawner and the
// bot's name tag. A bot template calls wire_bot once after adding its CharacterDamage.
#include "engine/core/game_object.h"

namespace sp {

class GameManager;
class Scene;

enum class BotKind {
    NameTagged,  // carries a PlayerName tag; drops pick-ups and shows effects on death
    Gunner,      // fires with NPCAttack; reports only the objective or team points
};

// Connects the bot's CharacterDamage (added with defaults when missing) to the game:
// headshot reports (GameManager::AddHeadShots unless grenadechal_gya) and the death reports
// of `kind`. The bot's team is read from its BotBrain at death (no brain: enemy team).
void wire_bot(GameObject& bot, BotKind kind);

// Builds hidden copies of what bots' deaths drop and show (the director's pick-ups and screen
// effect), so that a death takes them from the scene's effect pool.
void reserve_death_drops(Scene& scene, const GameManager& director);

}  // namespace sp
