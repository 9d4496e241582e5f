/*
 * Builds small physics scenes for the bot tests and steps them by time. Walls and floors are plain
 * boxes on the default layer, while bots and the player get layers of their own, so sight and
 * navigation can tell them apart. The scene owns each object; the returned references let a test
 * adjust fields before the first frame runs.
 */
#pragma once
// A flat floor, optional walls, bots with a mover and the player, for the bot layer's tests.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/engine_fixture.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/layers.h"
#include "kit/botlayer/bot_brain.h"
#include "kit/botlayer/character_damage.h"

namespace sp::test {

class BotLayerTest : public EngineTest {
  protected:
    GameObject& box(glm::vec3 center, glm::vec3 size, int layer = kDefaultLayer) {
        GameObject& go = scene().create("Box");
        go.set_layer(layer);
        go.transform().set_position(center);
        go.add_component<BoxCollider>().set_size(size);
        return go;
    }
    // The centre at -0.1 and thickness of 0.2 put the top at y 0; `half` is half the side, so 15
    // gives 30 by 30 m.
    GameObject& floor(float half = 15.0f) { return box({0, -0.1f, 0}, {2 * half, 0.2f, 2 * half}); }
    botlayer::BotBrain& bot(glm::vec3 at, int team, const char* name = "Bot") {
        GameObject& go = scene().create(name);
        go.set_layer(kNpcsLayer);
        go.transform().set_position(at);
        auto& mover = go.add_component<CharacterController>();
        mover.set_height(1.8f);
        mover.set_radius(0.4f);
        // Half of the 1.8 height, which puts the feet at the object's origin.
        mover.set_center({0, 0.9f, 0});
        go.add_component<botlayer::CharacterDamage>();
        auto& brain = go.add_component<botlayer::BotBrain>();
        brain.team = team;
        return brain;
    }
    GameObject& player(glm::vec3 at) {
        GameObject& go = scene().create("Player");
        go.set_tag("Player");
        go.set_layer(kPlayerLayer);
        go.transform().set_position(at);
        auto& c = go.add_component<BoxCollider>();
        c.set_size({0.6f, 1.8f, 0.6f});
        c.set_center({0, 0.9f, 0});
        return go;
    }
    // Sixty frames make a second; adding 0.5 rounds to the nearest frame instead of cutting off.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

}  // namespace sp::test
