#pragma once
// The menu's yes/no confirmation pop-up for rating the game, more games, the privacy policy
// and quitting. The pop-up itself is child 0 of this object; the scene sets the buttons and
// texts, and the addresses come from the content's links.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace sp {

class PopUpManager : public Component {
  public:
    static inline PopUpManager* instance = nullptr;

    Ref<Button> rateButton, moreButton, exitButton, privacyButton;  // the menu's own buttons
    Ref<Button> yes, no;                                            // the pop-up's buttons
    Ref<Text> heading, description;

    // The scene fills them from the content's links; empty ones open nothing.
    std::string moreGamesLink, rateuslink, privacyPolicyLink;
    std::string newGameLink;  // the store page of the game the menu promotes

    void onMainButtonClicked(std::string_view val);
    void UpdatePopUpStatus(std::string_view val);
    void newGame();

    bool popup_shown() const;

  protected:
    void start() override;
    void on_destroy() override;

  private:
    void show_popup(bool shown);
    void open_and_close(const std::string& link);
};

}  // namespace sp
