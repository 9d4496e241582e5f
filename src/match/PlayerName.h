#pragma once
// The name tag a name-tagged bot carries: a random name from the list, shown over its head,
// and the kill notice when the bot dies.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace sp {

class PlayerName : public Component {
  public:
    std::vector<std::string> names{"Ben", "John", "Deadshot", "Silvester", "DarkLord!", "Blaze"};
    std::string characterName;
    Ref<Text> textName;  // optional text over the bot's head

    // Called by the bot layer when the bot dies: the director shows the kill notice.
    void SendNotification();
    // Draws a name from the list (as at start; again for a bot lent out again).
    void PickName();

  protected:
    void start() override;
};

}  // namespace sp
