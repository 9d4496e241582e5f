/*
 * Links followers to their captain and gives each a place in a V formation. The place follows from
 * the follower's index in squad_members, so reordering the list moves bots.
 */
#include "kit/botlayer/squad_captain.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "kit/botlayer/bot_brain.h"

namespace sp::botlayer {

void SquadCaptain::start() {
    for (const Ref<BotBrain>& member : squad_members)
        if (member) member->captain = Ref<SquadCaptain>(this);
}

void SquadCaptain::add_member(BotBrain& brain) {
    // Adding a bot twice keeps one entry, so it holds a single slot.
    if (std::find(squad_members.begin(), squad_members.end(), &brain) == squad_members.end())
        squad_members.emplace_back(&brain);
    brain.captain = Ref<SquadCaptain>(this);
}

glm::vec3 SquadCaptain::slot_for(const BotBrain& brain) const {
    glm::vec3 at = transform().position();
    auto it = std::find(squad_members.begin(), squad_members.end(), &brain);
    if (it == squad_members.end()) return at;
    int i = static_cast<int>(it - squad_members.begin());
    // A V behind the captain: members alternate left and right, one row back per pair.
    float side = (i % 2 == 0) ? -1.0f : 1.0f;
    // With spacing 2 and a level captain, index 3 gets side 1 and row 2: four metres back and four
    // to the right.
    float row = static_cast<float>(i / 2 + 1);
    glm::vec3 back = -transform().forward();
    glm::vec3 right = transform().right();
    back.y = right.y = 0;
    return at + (back * row + right * side * row) * spacing;
}

}  // namespace sp::botlayer
