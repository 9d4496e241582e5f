// The level bots of the campaign and minigun modes and the cutscene's runners are built hidden
// when the match starts and lent out: spawning builds no object, and a body's removal gives
// its copy back for the next replacement.
#include <gtest/gtest.h>

#include "kit/botlayer/character_damage.h"
#include "scenes/scene_fixture.h"

namespace sp::test {
namespace {

using botlayer::CharacterDamage;

class LevelBotPools : public GameplaySceneTest {
  protected:
    int lent(const std::vector<Prefab>& templates) {
        int n = 0;
        for (const Prefab& bot : templates)
            if (const PrefabPool* pool = director().LevelBotPool(bot)) n += pool->lent();
        return n;
    }
    GameObject* shown_copy(const std::vector<Prefab>& templates) {
        for (const auto& object : scene().objects())
            for (const Prefab& bot : templates)
                if (const PrefabPool* pool = director().LevelBotPool(bot);
                    pool && pool->owns(*object) && object->active_self())
                    return object.get();
        return nullptr;
    }
};

TEST_F(LevelBotPools, LevelBotsAreLentFromCopiesBuiltAtStartAndComeBackAfterDeath) {
    for (GameMode mode : {GameMode::Campaign, GameMode::MinigunFuryMode}) {
        SCOPED_TRACE(static_cast<int>(mode));
        ASSERT_TRUE(start("MapOne", mode, 1, 0)) << engine.scenes().last_error();
        frames(1);  // the director's start builds the copies
        GameManager& g = director();
        const std::vector<Prefab> templates = g.Enemies;
        const int copies = std::min(g.activeEnemies, g.maxEnemies);
        ASSERT_GT(copies, 0);
        for (const Prefab& bot : templates) {
            ASSERT_NE(g.LevelBotPool(bot), nullptr);
            EXPECT_EQ(g.LevelBotPool(bot)->size(), copies);
        }
        const size_t objects = scene().objects().size();
        engine.run_for(2.0 * copies + 0.5);
        EXPECT_EQ(g.spawnedEnemies, copies);
        EXPECT_EQ(lent(templates), copies);
        EXPECT_EQ(scene().objects().size(), objects) << "a spawn built objects";

        GameObject* bot = shown_copy(templates);
        ASSERT_NE(bot, nullptr);
        bot->get_component<CharacterDamage>()->apply_damage(
            botlayer::Hit{.amount = 1000.0f, .from_player = true});
        engine.run_for(4.5);  // the body lies 4 s
        EXPECT_FALSE(bot->active_self());
        EXPECT_EQ(lent(templates), copies - 1);
        engine.run_for(3.0);  // the replacement comes 7 s after the death
        EXPECT_EQ(lent(templates), g.maxEnemies > copies ? copies : copies - 1);
        EXPECT_EQ(scene().objects().size(), objects) << "a replacement built objects";
    }
}

TEST_F(LevelBotPools, TheCutscenesRunnersAreBuiltAtStartAndShownWhenItEnds) {
    engine.prefs().set_int("Firsttimemode0", 1);
    ASSERT_TRUE(start("MapOne", GameMode::Campaign, 1, 0)) << engine.scenes().last_error();
    frames(1);
    const PrefabPool* runners = director().LevelBotPool(director().runnerenemy);
    ASSERT_NE(runners, nullptr);
    EXPECT_EQ(runners->size(), 2);
    EXPECT_EQ(runners->lent(), 0);
    const size_t objects = scene().objects().size();
    engine.run_for(26.0);
    EXPECT_EQ(runners->lent(), 2);
    EXPECT_EQ(scene().objects().size(), objects);
}

}  // namespace
}  // namespace sp::test
