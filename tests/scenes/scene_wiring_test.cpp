// What the scene builders hand the director and the player: HUD widgets inside the reference
// canvas, templates, sounds, the cutscene, each team deathmatch map, and a bad content folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/physics/layers.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/light.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "player/playercontroller.h"
#include "scenes/map_fixture.h"
#include "scenes/scene_fixture.h"

namespace sp::test {
namespace {

// Loads scenes through the scene manager and inspects what the builders handed to the director,
// the player and the HUD. SceneWiring starts the first campaign map before each test and checks
// references, widget bounds, sounds, templates and cameras; two tests on the plain fixture start
// their own matches for the cutscene and the deathmatch maps. BadContent points the content
// environment variable at a damaged copy of the shipped files and expects a clean refusal. Statics
// and saved keys carry the choice of map into a scene, so they must be set before it loads.
class SceneWiring : public GameplaySceneTest {
  protected:
    // The base class comes first because it resets the statics and registers the scenes that
    // start() loads. A fatal failure here skips the test body, so the tests may use director()
    // without checking it.
    void SetUp() override {
        GameplaySceneTest::SetUp();
        ASSERT_TRUE(start("MapOne", GameMode::Campaign, 1, 0)) << engine.scenes().last_error();
    }
};

TEST_F(SceneWiring, EveryHudReferenceIsAWidget) {
    const GameManager& gm = director();
    // Each reference is reduced to a bool beside its name, so one table can hold widgets, texts,
    // sliders and animators of different types.
    const std::vector<std::pair<const char*, bool>> objects = {
        {"controls", bool(gm.controls)},
        {"controlsUI", bool(gm.controlsUI)},
        {"cf2_penal", bool(gm.cf2_penal)},
        {"crosshair", bool(gm.crosshair)},
        {"minimap", bool(gm.minimap)},
        {"instructionpnl", bool(gm.instructionpnl)},
        {"changeguntext", bool(gm.changeguntext)},
        {"grnadebutton", bool(gm.grnadebutton)},
        {"healthPanel", bool(gm.healthPanel)},
        {"healthbtn", bool(gm.healthbtn)},
        {"kill_Streak_Obj", bool(gm.kill_Streak_Obj)},
        {"headShotImage", bool(gm.headShotImage)},
        {"KillShotImage", bool(gm.KillShotImage)},
        {"killNameText", bool(gm.killNameText)},
        {"respawnImage", bool(gm.respawnImage)},
        {"tdmScore", bool(gm.tdmScore)},
        {"levelis_tdm", bool(gm.levelis_tdm)},
        {"level_points_tdm", bool(gm.level_points_tdm)},
        {"victorypenal", bool(gm.victorypenal)},
        {"rewardPanel", bool(gm.rewardPanel)},
        {"gameLoosePanel", bool(gm.gameLoosePanel)},
        {"gameWinPanelTDM", bool(gm.gameWinPanelTDM)},
        {"gameLoosePanelTDM", bool(gm.gameLoosePanelTDM)},
        {"autoshootPanel", bool(gm.autoshootPanel)},
        {"autoShootpointer", bool(gm.autoShootpointer)},
        {"LoadingDailog", bool(gm.LoadingDailog)},
        {"zoomer_hideer_image", bool(gm.zoomer_hideer_image)},
        {"sniper1scoper", bool(gm.sniper1scoper)},
        {"sniper2scope", bool(gm.sniper2scope)},
        {"FireButtons", bool(gm.FireButtons)},
        {"AimingDirection", bool(gm.AimingDirection)},
        {"Instructions", bool(gm.Instructions)},
        {"rewardtxt", bool(gm.rewardtxt)},
        {"levelNumber", bool(gm.levelNumber)},
        {"objcount", bool(gm.objcount)},
        {"ammo_text", bool(gm.ammo_text)},
        {"picked_ammo_text", bool(gm.picked_ammo_text)},
        {"granedcount", bool(gm.granedcount)},
        {"grenadeTextCount", bool(gm.grenadeTextCount)},
        {"killTextName", bool(gm.killTextName)},
        {"tdmCurrentStatus", bool(gm.tdmCurrentStatus)},
        {"playerPointsText", bool(gm.playerPointsText)},
        {"enemyPointsText", bool(gm.enemyPointsText)},
        {"rewardText", bool(gm.rewardText)},
        {"loadingText", bool(gm.loadingText)},
        {"loadinginstructiontxt", bool(gm.loadinginstructiontxt)},
        {"healthSlider", bool(gm.healthSlider)},
        {"loadingBar", bool(gm.loadingBar)},
        {"autoshottoggle", bool(gm.autoshottoggle)},
        {"playerPointsAnim", bool(gm.playerPointsAnim)},
        {"enemyPointsAnim", bool(gm.enemyPointsAnim)},
    };
    // A non-fatal check, so one run lists every missing reference by name.
    for (const auto& [name, set] : objects)
        EXPECT_TRUE(set) << name;
    // The HUD and the loading dialog hang under canvases that scale from 1280 x 720.
    for (const GameObject* widget : {&gm.objcount->game_object(), &gm.loadingBar->game_object()}) {
        auto* canvas = widget->get_component_in_parent<Canvas>(true);
        ASSERT_NE(canvas, nullptr);
        // The nearest canvas may be nested, so the scaler is looked up on the root canvas.
        auto* scaler = canvas->root_canvas().get_component<CanvasScaler>();
        ASSERT_NE(scaler, nullptr);
        EXPECT_EQ(scaler->reference_resolution, glm::vec2(1280, 720));
    }
    // The child count is fatal because the next check takes child 0 directly.
    ASSERT_GE(gm.kill_Streak_Obj->transform().child_count(), 1);
    EXPECT_NE(gm.kill_Streak_Obj->transform().child(0)->game_object().get_component<Text>(),
              nullptr);
    // Animator states are found by name, so a renamed state would break the score animations
    // without any missing reference.
    EXPECT_TRUE(gm.playerPointsAnim->has_state("OurScore"));
    EXPECT_TRUE(gm.enemyPointsAnim->has_state("Them"));
    EXPECT_FALSE(gm.loadingtexts.empty());
}

TEST_F(SceneWiring, WidgetsLieInsideTheReferenceScreen) {
    int checked = 0;
    for (RectTransform* rect : scene().find_objects_of_type<RectTransform>(true)) {
        // A rect outside any canvas has no screen to be measured against.
        if (!rect->canvas()) continue;
        const UiRect r = rect->rect();
        const glm::vec2 size = rect->canvas()->root_canvas().size();
        // Half a unit of slack absorbs layout rounding: on a root canvas 1280 wide, a right edge
        // at 1280.5 still passes and one at 1281 fails.
        EXPECT_GE(r.min.x, -0.5f) << rect->name();
        EXPECT_GE(r.min.y, -0.5f) << rect->name();
        EXPECT_LE(r.max().x, size.x + 0.5f) << rect->name();
        EXPECT_LE(r.max().y, size.y + 0.5f) << rect->name();
        ++checked;
    }
    // Guards against a search that finds few or no widgets, in which case the loop would have
    // little to fail on.
    EXPECT_GT(checked, 50);
}

TEST_F(SceneWiring, SoundsAndTemplatesAreComplete) {
    const GameManager& gm = director();
    ASSERT_EQ(gm.inGameMusic.size(), 2u);
    ASSERT_EQ(gm.streakSounds.size(), 3u);
    for (const auto* list : {&gm.inGameMusic, &gm.streakSounds, &gm.voicovers, &gm.extrasoundsclip})
        for (const AudioClip& clip : *list)
            EXPECT_GT(clip.length(), 0.0f) << clip.name();
    EXPECT_GT(gm.letsgosound.length(), 0.0f);
    for (const Ref<AudioSource>* source :
         {&gm.gameMusic, &gm.clicksound, &gm.streakSource, &gm.myaudio})
        EXPECT_TRUE(*source);
    // The director's own source must sit on the director's object, not merely exist.
    EXPECT_EQ(gm.myaudio->game_object().get_component<GameManager>(), &gm);

    ASSERT_EQ(gm.Enemies.size(), 3u);
    for (const Prefab& bot : gm.Enemies) {
        // Tag and layer are read from a spawned copy, as the match would see them, and not from
        // the template. Height 50 keeps the copies well above the ground.
        GameObject& made = scene().instantiate(bot, {0, 50, 0});
        EXPECT_EQ(made.tag(), "Enemy");
        EXPECT_EQ(made.layer(), kNpcsLayer);
    }
    // Tags from both lists are pooled, so a kind of pickup may come from either list as long as
    // each of the three turns up at least once.
    std::vector<std::string> tags;
    for (const auto* list : {&gm.pickupsPrefabs, &gm.ammos_pack})
        for (const Prefab& pickup : *list) {
            GameObject& made = scene().instantiate(pickup, {0, 50, 0});
            auto* sphere = made.get_component<SphereCollider>();
            ASSERT_NE(sphere, nullptr) << made.name();
            // A trigger reports the touch without blocking the player who walks into the pickup.
            EXPECT_TRUE(sphere->is_trigger());
            tags.push_back(made.tag());
        }
    for (const char* tag : {"health", "grenade", "ammo"})
        EXPECT_NE(std::find(tags.begin(), tags.end(), tag), tags.end()) << tag;
    EXPECT_TRUE(gm.vfxScreen);
}

TEST_F(SceneWiring, PlayerCamerasAndLight) {
    const GameManager& gm = director();
    GameObject& camera = *gm.playercamera;
    EXPECT_EQ(camera.name(), "MainCamera");
    EXPECT_EQ(camera.tag(), "MainCamera");
    // As a descendant of the player, the camera moves and turns with the body.
    EXPECT_TRUE(camera.transform().is_child_of(gm._activePlayer->transform()));
    // The hierarchy is checked straight after loading, but the main camera is only asked for once
    // a frame has run.
    frames(1);
    EXPECT_EQ(Camera::main(scene()), camera.get_component<Camera>());
    Transform* weapon = camera.transform().find("WeaponCamera");
    ASSERT_NE(weapon, nullptr);
    EXPECT_NE(weapon->game_object().get_component<Camera>(), nullptr);
    auto* body = gm._activePlayer->get_component<playercontroller>();
    ASSERT_NE(body, nullptr);
    // Compares addresses: the body must hold the very camera the director uses, not another of the
    // same name.
    EXPECT_EQ(body->mycamera.get(), &camera);
    EXPECT_TRUE(body->controller);
    EXPECT_TRUE(body->healthtext);
    // Exactly one, since a second light would brighten the whole scene.
    EXPECT_EQ(scene().find_objects_of_type<Light>().size(), 1u);
}

TEST_F(SceneWiring, WarStreetsHasTheFirstMatchCutscene) {
    const GameManager& gm = director();
    // The fixture saves 3 under "Firsttimemode0", so the cutscene does not play in this test, yet
    // its parts must be wired all the same.
    ASSERT_TRUE(gm.cutscene);
    ASSERT_TRUE(gm.playerpos);
    EXPECT_EQ(gm.playerpos->name(), "playerpos");
    EXPECT_EQ(gm.enemypos.size(), 3u);
    EXPECT_TRUE(gm.girlsanimator);
    EXPECT_TRUE(gm.girlsanimator->has_state("Walk"));
    EXPECT_TRUE(gm.UItoof);
    EXPECT_TRUE(gm.runnerenemy);
    EXPECT_FALSE(gm.objectstoon.empty());
}

// A fresh installation's first campaign match on War Streets: the cutscene plays, then one
// kill wins against the two runners.
TEST_F(GameplaySceneTest, FirstMatchPlaysTheCutsceneThenOneKillWins) {
    // Overrides the 3 saved by the fixture, and must come before start() for the scene to load as
    // a first match.
    engine.prefs().set_int("Firsttimemode0", 1);
    ASSERT_TRUE(start("MapOne", GameMode::Campaign, 1, 0));
    frames(1);
    GameManager& gm = director();
    // The cutscene and the player's camera take turns: one is active while the other is off, and
    // the two swap by the check after 26 s.
    EXPECT_TRUE(gm.cutscene->active_in_hierarchy());
    EXPECT_FALSE(gm.playercamera->active_in_hierarchy());
    engine.run_for(26.0);
    EXPECT_FALSE(gm.cutscene->active_in_hierarchy());
    EXPECT_TRUE(gm.playercamera->active_in_hierarchy());
    // The leading space is part of the counter's text.
    EXPECT_EQ(gm.objcount->text, " 0 / 1");
    EXPECT_EQ(scene().find_objects_with_tag("Enemy").size(), 2u);
    EXPECT_TRUE(gm.girlsanimator->is_in_state("Walk") || engine.time().time() < 30.5f);
    const glm::vec3 at = gm._activePlayer->transform().position();
    // The player must end up at the marker the scene provides, within 0.3 m to allow for settling
    // on the ground.
    EXPECT_NEAR(glm::distance(at, gm.playerpos->transform().position()), 0.0f, 0.3f);
}

// Team deathmatch on each map: the saved "currentmap" picks the map, its respawn points and
// the player's place.
TEST_F(GameplaySceneTest, TeamDeathmatchUsesTheSavedMap) {
    for (int saved = 0; saved < 5; ++saved) {
        // Clears the director and the menu choices of the previous pass, so nothing from the last
        // map can satisfy the checks for this one.
        reset_statics();
        // start() takes maps from 1 and saves one less, so passing saved + 1 stores exactly
        // `saved` under "currentmap".
        ASSERT_TRUE(start("TDM", GameMode::TDM, saved + 1, 0)) << engine.scenes().last_error();
        engine.run_for(0.5);
        GameManager& gm = director();
        const Transform& shown = gm.maps[saved]->transform();
        EXPECT_TRUE(gm.maps[saved]->active_in_hierarchy()) << saved;
        // Fatal, because with no points the loop below would check nothing about their parent.
        ASSERT_FALSE(gm.spawnPoints.empty());
        bool on_point = false;
        for (const auto& p : gm.spawnPoints) {
            // Points belonging to another map would put players where nothing is shown.
            EXPECT_TRUE(p->transform().is_child_of(shown)) << saved;
            // Any one of the points will do; the test does not rely on which of them the match
            // picked.
            on_point = on_point || glm::distance(p->transform().position(),
                                                 gm._activePlayer->transform().position()) < 0.3f;
        }
        EXPECT_TRUE(on_point) << saved;
    }
}

// Returns the whole file as one string. A file that cannot be opened gives an empty string and no
// error; parsing that as JSON then throws.
std::string read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A content folder named by the environment, holding the shipped maps and one broken file.
class BadContent : public GameplaySceneTest {
  protected:
    TempDir dir;
    // Full path of the damaged map as returned by the write; the expected error message begins
    // with it.
    std::filesystem::path broken;

    // The order matters: the base class clears the environment variable, so content_dir() still
    // means the shipped folder while files are copied. Only the last step redirects it; setting it
    // earlier would make the copy read from itself. TearDown() in the base class clears it again.
    void SetUp() override {
        GameplaySceneTest::SetUp();
        const auto shipped = content_dir() / "maps";
        for (const auto& file : std::filesystem::directory_iterator(shipped))
            dir.write(std::filesystem::path("maps") / file.path().filename(), read(file.path()));
        nlohmann::json doc = nlohmann::json::parse(read(shipped / "sand_trap.json"));
        // Makes the x size of the fourth box negative. The map needs at least four boxes, and the
        // file stays valid JSON, so only the check of the value can reject it.
        doc["boxes"][3]["size"][0] = -2;
        // Replaces the good copy written by the loop above; the shipped file is never touched.
        broken = dir.write("maps/sand_trap.json", doc.dump(2));
        dir.write("guns.json", read(content_dir() / "guns.json"));
        setenv(kContentEnv, dir.path().c_str(), 1);
    }
};

TEST_F(BadContent, TheSceneDoesNotStartAndTheLogNamesFileAndField) {
    // The message names the box by its index and the field as a whole, not the single component
    // that is wrong.
    const std::string expected = broken.string() + ": boxes[3].size: must be positive";
    // A campaign scene and the deathmatch scene are both started with map 3, so each has to reject
    // the file by itself.
    for (const char* name : {"MapOne_2", "TDM"}) {
        EXPECT_FALSE(start(name, GameMode::Campaign, 3, 0)) << name;
        EXPECT_EQ(engine.scenes().last_error(), expected) << name;
        EXPECT_TRUE(logged(expected)) << name;
        // A failed load must leave nothing half built: no objects in the scene and no director.
        EXPECT_EQ(scene().object_count(), 0u) << name;
        EXPECT_FALSE(GameManager::instance) << name;
        frames(30);  // an empty scene runs on
    }
    // The other maps still load from the same folder.
    EXPECT_TRUE(start("MapOne_1", GameMode::Campaign, 2, 0)) << engine.scenes().last_error();
    EXPECT_TRUE(GameManager::instance);
}

TEST_F(BadContent, AMissingFileIsNamedToo) {
    // The damaged sand_trap.json is still in the folder, so naming this file shows that the error
    // comes from the map being asked for.
    std::filesystem::remove(dir.path() / "maps" / "egyption.json");
    EXPECT_FALSE(start("new map1", GameMode::Campaign, 4, 0));
    EXPECT_TRUE(logged("egyption.json: cannot be read"));
}

}  // namespace
}  // namespace sp::test
