// The level bots of the campaign and minigun modes, the cutscene's runners and the zombies are
// built hidden when the match starts and lent out: spawning builds no object, and a body's
// removal gives its copy back for the next replacement.
#include <gtest/gtest.h>

#include "kit/botlayer/character_damage.h"
#include "match/ZombieSpawner.h"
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

// The haunted levels' zombies and dog: built hidden with the scene, shown at their spawns, and a
// killed one is hidden again rather than destroyed (never shown again: the counts only grow).
TEST_F(LevelBotPools, ZombiesAndTheDogAreBuiltAtStartAndHiddenAgainAfterDeath) {
    ASSERT_TRUE(start("new map2", GameMode::Campaign, 5, 5)) << engine.scenes().last_error();
    frames(1);
    const auto flesh = [&](bool shown) {
        std::vector<GameObject*> out;
        for (const auto& object : scene().objects())
            if (object->tag() == "Flesh" && object->active_self() == shown)
                out.push_back(object.get());
        return out;
    };
    const size_t built = flesh(false).size();
    EXPECT_GE(built, 3u) << "two zombie looks and the dog";
    const size_t objects = scene().objects().size();
    engine.run_for(7.0);  // ticks at 2 s and 6 s
    const ZombieSpawner& spawner = *ZombieSpawner::instance;
    ASSERT_GT(spawner.activeZombies + spawner.activeDogs, 0);
    const std::vector<GameObject*> shown = flesh(true);
    EXPECT_EQ(static_cast<int>(shown.size()), spawner.activeZombies + spawner.activeDogs);
    EXPECT_EQ(scene().objects().size(), objects) << "a spawn built objects";

    GameObject& victim = *shown.front();
    victim.get_component<CharacterDamage>()->apply_damage(
        botlayer::Hit{.amount = 1000.0f, .from_player = true});
    engine.run_for(4.5);  // the body lies 4 s
    EXPECT_FALSE(victim.active_self());
    EXPECT_FALSE(victim.destroying());
    EXPECT_EQ(scene().objects().size(), objects) << "the body was destroyed";
}

}  // namespace
}  // namespace sp::test
