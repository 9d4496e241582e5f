#pragma once
// A campaign level of the first map with scripted controls: the player's view, the gun in
// hand and its hit-scan rays, as a person meets them in the first seconds of a match.
#include <memory>

#include "engine/input/scripted_input.h"
#include "kit/fpkit/view_look.h"
#include "kit/shooter/camera_recoil.h"
#include "kit/shooter/raycast_firer.h"
#include "scenes/scene_fixture.h"
#include "store/keys.h"
#include "weapons/genericShooter.h"
#include "weapons/weaponselector.h"

namespace sp::test {

class PlayerViewTest : public GameplaySceneTest {
  protected:
    ScriptedInput* script = nullptr;

    void SetUp() override {
        GameplaySceneTest::SetUp();
        auto backend = std::make_unique<ScriptedInput>();
        script = backend.get();
        engine.input().set_backend(std::move(backend));
        engine.prefs().set_float(keys::Sensitivity, 0.1f);  // one degree per unit
    }

    // The first level of the first map, the rifle in hand and idle.
    void start_level(bool aim_assist = false) {
        ASSERT_TRUE(start("MapOne", GameMode::Campaign, 1, 0)) << engine.scenes().last_error();
        if (!aim_assist && AutoAiming::ins) AutoAiming::ins->isworking = false;
        engine.run_for(1.0);
    }

    GameObject& view() { return *director().playercamera; }
    fpkit::ViewLook& look() { return *view().get_component<fpkit::ViewLook>(); }
    shooter::CameraRecoil& recoil() { return *view().get_component<shooter::CameraRecoil>(); }
    weaponselector& rig() { return *director()._activePlayer->get_component<weaponselector>(); }
    // Every active gun of the rig, by weapon index.
    std::vector<int> active_guns() {
        std::vector<int> out;
        for (int i = 0; i < rig().weapon_count(); ++i)
            if (rig().Weapons[static_cast<size_t>(i)]->active_self()) out.push_back(i);
        return out;
    }
    genericShooter& gun(int index) {
        return *rig().Weapons[static_cast<size_t>(index)]->get_component<genericShooter>();
    }
    void until_idle(genericShooter& g, int limit = 240) {
        for (int i = 0; i < limit && (g.isreloading || g.clip_playing() || !g.canfire); ++i)
            frames(1);
    }
};

}  // namespace sp::test
