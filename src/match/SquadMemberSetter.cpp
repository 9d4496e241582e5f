#include "match/SquadMemberSetter.h"

#include "engine/util/log.h"

namespace sp {

void SquadMemberSetter::awake() {
    if (!captain) {
        log("SquadMemberSetter: '", name(), "' has no captain; squad not set");
        return;
    }
    // The captain's list becomes this one; each follower also learns its captain.
    captain->squad_members.clear();
    for (const Ref<botlayer::BotBrain>& member : squadMembers)
        if (member) captain->add_member(*member);
}

}  // namespace sp
