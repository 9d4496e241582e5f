/*
 * Gives a bot its random name and hands that name to the match director for the kill notice.
 */
#include "match/PlayerName.h"

#include "engine/core/engine.h"
#include "match/GameManager.h"

namespace sp {

void PlayerName::start() {
    PickName();
}

void PlayerName::PickName() {
    if (names.empty()) {
        log("PlayerName: the names list of '", name(), "' is empty; the bot has no name");
        // characterName keeps its previous value here, and SendNotification would still send it.
        return;
    }
    characterName = names[static_cast<size_t>(rng().range(0, static_cast<int>(names.size())))];
    if (textName) textName->text = characterName;
}

void PlayerName::SendNotification() {
    if (GameManager::instance) GameManager::instance->SetKillNameText(characterName);
    log(characterName);
}

}  // namespace sp
