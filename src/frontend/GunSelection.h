#pragma once
// The gun shop and loadout. For now only its statics; the shop behaviour is added on top of
// this class.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace sp {

class GunSelection : public Component {
  public:
    // Live as long as the process, across scene loads; never saved.
    static inline int currentGun = 0;        // gun last shown in the shop
    static inline int currentCategorry = 0;  // its shop category
    static Ref<GunSelection> ins;            // the live shop, set in awake

    // Restores the initial values (tests; there is no in-game reset).
    static void reset_statics();

    bool go_to_shop = false;  // came to the currency shop from here; never cleared
    std::vector<std::string> loading_instruction;  // loading hints
    Ref<Text> loading_instruction_text;

    // Called by the menu and the level selection when the shop opens from their flow.
    void gunselectionstartingthings() {}
    void startwalyfunction() {}
    void startwaladoosrafun() {}

  protected:
    void awake() override;
    void on_destroy() override;
};

inline Ref<GunSelection> GunSelection::ins;

}  // namespace sp
