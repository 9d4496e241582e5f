#pragma once
// Hands a squad's formation followers to its captain, once, when created.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "kit/botlayer/bot_brain.h"
#include "kit/botlayer/squad_captain.h"

namespace sp {

class SquadMemberSetter : public Component {
  public:
    Ref<botlayer::SquadCaptain> captain;
    std::vector<Ref<botlayer::BotBrain>> squadMembers;

  protected:
    void awake() override;
};

}  // namespace sp
