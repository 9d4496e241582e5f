// The gun catalogue: the shipped file, the errors a bad file gives, and the rig built from it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <typeindex>
#include <utility>

#include <nlohmann/json.hpp>

#include "content/content_paths.h"
#include "content/gun_catalogue.h"
#include "engine/anim/animation.h"
#include "engine/engine_fixture.h"
#include "kit/shooter/grenade.h"
#include "scenes/guns/gun_behaviours.h"
#include "scenes/guns/weapon_rig_builder.h"
#include "scenes/templates/weapon_templates.h"
#include "weapons/AutoAiming.h"
#include "weapons/AutoFire.h"
#include "weapons/RPG.h"
#include "weapons/Thumper.h"
#include "weapons/akimboShooter.h"
#include "weapons/explosionForce.h"
#include "weapons/machinegun.h"
#include "weapons/shotgun.h"
#include "weapons/sniper.h"

namespace sp::test {

namespace {

using nlohmann::json;

// Checks the gun data from the file to the finished weapon rig. The shipped JSON is first loaded
// as it is, then copies with one thing spoiled are parsed to see that the error names the right
// field. A table from behaviour names to component classes links the two halves: it must cover
// each name the catalogue accepts, and the rig test uses it to check what was built. Tests that go
// through load_gun_catalogue() without a path first clear the kContentEnv variable, so that the
// caller's environment doesn't affect them.
json shipped() {
    std::ifstream in(gun_catalogue_path());
    return json::parse(in);
}

// The message of the ContentError a changed copy of the shipped file gives; "" when none.
std::string error_of(const std::function<void(json&)>& change) {
    // Parsed anew on each call, so one case's change can't leak into the next.
    json doc = shipped();
    change(doc);
    try {
        // The changed document goes back to text and through the real parser. The second argument
        // is the name that messages begin with; no file of that name is opened.
        parse_gun_catalogue(doc.dump(), "guns.json");
    } catch (const ContentError& e) {
        return e.what();
    }
    // An accepted document gives an empty string, which contains none of the expected messages, so
    // a bad file that gets through fails its case.
    return "";
}

TEST(GunCatalogue, ShippedFileListsEveryRigGunByWeaponIndex) {
    unsetenv(kContentEnv);
    const GunCatalogue catalogue = load_gun_catalogue();
    ASSERT_EQ(catalogue.weapon_count(), 18);
    // The first weapon index of each category, the running sum of the sizes 5, 6, 4 and 3 checked
    // below. A gun with index 1 in category 2 is therefore weapon 11 + 1 = 12.
    const int bases[] = {0, 5, 11, 15};
    for (int w = 0; w < catalogue.weapon_count(); ++w) {
        const GunData& gun = *catalogue.weapon(w);
        SCOPED_TRACE(gun.name);
        EXPECT_EQ(gun.weapon_index, w);
        EXPECT_EQ(bases[gun.category] + gun.index, w);
        EXPECT_GT(gun.shot_interval(), 0.0f);
        EXPECT_FALSE(gun.fire_sound.name.empty());
    }
    EXPECT_EQ(catalogue.category_size(0), 5);
    EXPECT_EQ(catalogue.category_size(1), 6);
    EXPECT_EQ(catalogue.category_size(2), 4);
    EXPECT_EQ(catalogue.category_size(3), 3);
    EXPECT_EQ(catalogue.weapon(17)->behaviour, "rpg") << "the launcher is a special gun";
    ASSERT_FALSE(catalogue.grenades.empty());
    // The trial number is one past the last gun, 17, and the next check confirms that no gun
    // answers to it.
    EXPECT_EQ(catalogue.grenades[1].trial_weapon, 18);
    EXPECT_EQ(catalogue.weapon(18), nullptr);
}

TEST(GunCatalogue, BadFilesNameTheFileAndTheField) {
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        const char* message;
    };
    // Each message is a part of the full text, so most leave out the file name. Positions are
    // those after the change: erasing gun 10 moves weapon 11 into its slot, and the error is
    // reported at guns[10].
    const Case cases[] = {
        {"missing clip", [](json& d) { d["guns"][7].erase("clip"); },
         "guns.json: guns[7].clip: missing"},
        {"empty clip", [](json& d) { d["guns"][3]["clip"] = 0; },
         "guns[3].clip: must be within 1..1000"},
        {"bad category", [](json& d) { d["guns"][0]["category"] = 7; },
         "guns[0].category: must be within 0..3"},
        {"out of order", [](json& d) { std::swap(d["guns"][1], d["guns"][2]); },
         "guns[1].index: gives weapon index 2"},
        {"negative range", [](json& d) { d["guns"][5]["range"] = -1; },
         "guns[5].range: must be positive"},
        {"sound length", [](json& d) { d["guns"][4]["sounds"]["fire"]["length"] = 0; },
         "guns[4].sounds.fire.length"},
        {"behaviour", [](json& d) { d["guns"][2]["behaviour"] = "laser"; },
         "guns[2].behaviour: unknown behaviour"},
        {"a rifle short", [](json& d) { d["guns"].erase(10); },
         "guns[10].index: gives weapon index 11"},
        {"no special gun",
         [](json& d) {
             // Erased from the back, since erasing an entry shifts the later ones down. These
             // three are the whole of category 3.
             d["guns"].erase(17);
             d["guns"].erase(16);
             d["guns"].erase(15);
         },
         "guns: category 3 has 0 guns, needs 1 to 3"},
        {"price flag", [](json& d) { d["guns"][0]["price"]["with_gems"] = 1; },
         "guns[0].price.with_gems"},
        {"rating", [](json& d) { d["guns"][0]["ratings"]["damage"] = 2; },
         "guns[0].ratings.damage: must be within 0..1"},
        {"grenade fuse", [](json& d) { d["grenades"][0]["fuse"] = 0; },
         "grenades[0].fuse: must be positive"},
        {"same name", [](json& d) { d["guns"][6]["name"] = d["guns"][5]["name"]; }, "guns[6].name"},
        {"huge damage", [](json& d) { d["guns"][1]["damage"] = 1e7; },
         "guns[1].damage: must be within 0..100000"},
        {"huge range", [](json& d) { d["guns"][1]["range"] = 1e9; },
         "guns[1].range: must be at most 10000"},
        {"endless reload", [](json& d) { d["guns"][2]["reload_clip"] = 3600; },
         "guns[2].reload_clip: must be at most 60"},
        {"wide spread", [](json& d) { d["guns"][2]["spread_aim"] = 45; },
         "guns[2].spread_aim: must be within 0..10"},
        {"fast fire", [](json& d) { d["guns"][0]["fire_speed"] = 1e6; },
         "guns[0].fire_speed: must be at most 100"},
        {"grenade radius", [](json& d) { d["grenades"][1]["radius"] = 5000; },
         "grenades[1].radius: must be at most 100"},
        {"many grenades",
         [](json& d) {
             // Twenty copies on top of the shipped three make the 23 in the message, so the
             // expected text changes if a grenade is added to the shipped file.
             for (int i = 0; i < 20; ++i)
                 d["grenades"].push_back(d["grenades"][0]);
         },
         "grenades: has 23 entries, at most 16 are allowed"},
        {"no guns", [](json& d) { d.erase("guns"); }, "guns: missing"},
        {"misspelt gun key", [](json& d) { d["guns"][3]["clipp"] = 30; },
         "guns[3].clipp: unknown key (expected one of"},
        {"misspelt price key", [](json& d) { d["guns"][0]["price"]["gem"] = 3; },
         "guns[0].price.gem: unknown key (expected one of coins, gems, with_gems)"},
        {"misspelt grenade key", [](json& d) { d["grenades"][0]["fuze"] = 2; },
         "grenades[0].fuze: unknown key"},
        {"unknown top key", [](json& d) { d["grenade"] = json::array(); },
         "guns.json: grenade: unknown key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = error_of(c.change);
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
    // The control case: the unchanged file must pass, or the errors above might not come from the
    // changes.
    EXPECT_EQ(error_of([](json&) {}), "");
}

TEST(GunCatalogue, UnreadableOrBrokenFilesAreContentErrors) {
    EXPECT_THROW(load_gun_catalogue("/nonexistent/guns.json"), ContentError);
    try {
        parse_gun_catalogue("{ not json", "data/guns.json");
        // Reached only if the parser accepts the text; without it a missing exception would pass
        // unnoticed.
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "data/guns.json: not valid JSON");
    }
}

// Gives the component class expected for a behaviour name. An unknown name gives void, which no
// component can have as its type, so it never matches a built gun.
std::type_index behaviour_type(std::string_view name) {
    const std::pair<std::string_view, std::type_index> types[] = {
        {"generic", typeid(genericShooter)},
        {"machinegun", typeid(machinegun)},
        {"shotgun", typeid(shotgun)},
        {"sniper", typeid(sniper)},
        {"dualpistols", typeid(akimboShooter)},
        {"thumper", typeid(Thumper)},
        {"rpg", typeid(RPG)}};
    for (const auto& [n, type] : types)
        if (n == name) return type;
    return typeid(void);
}

// A name added to kGunBehaviours without a row in the table above fails here, which keeps the rig
// test's expectations complete.
TEST(GunBehaviours, EveryNameTheCatalogueAcceptsHasAComponent) {
    for (std::string_view name : kGunBehaviours) {
        EXPECT_TRUE(known_gun_behaviour(name)) << name;
        EXPECT_NE(behaviour_type(name), std::type_index(typeid(void))) << name;
    }
    EXPECT_FALSE(known_gun_behaviour("laser"));
}

class WeaponRigBuilderTest : public EngineTest {
  protected:
    // These references are static and outlive the test's scene, so they are cleared to keep one
    // test's rig from reaching the next.
    void TearDown() override {
        EngineTest::TearDown();
        AutoAiming::ins.reset();
        AutoFire::instance.reset();
    }
};

TEST_F(WeaponRigBuilderTest, BuildsEveryGunWithItsCatalogueClipsUnderTheHolder) {
    unsetenv(kContentEnv);
    const GunCatalogue catalogue = load_gun_catalogue();
    Scene::BuildScope scope(scene());
    GameObject& player = scene().create("Player");
    GameObject& camera = scene().create("MainCamera", &player);
    camera.add_component<Camera>();
    GameObject& holder = scene().create("Weapons", &camera);
    // No HUD is given among the targets, which is why the list of gun buttons is expected to be
    // empty at the end.
    WeaponRigTargets targets;
    targets.player = player;
    targets.camera = camera;
    targets.holder = holder;
    const BuiltWeaponRig built = build_weapon_rig(scene(), catalogue, targets);

    // Fatal, as the loop indexes the rig by weapon index up to 17.
    ASSERT_EQ(built.rig->Weapons.size(), 18u);
    for (int w = 0; w < 18; ++w) {
        const GunData& data = *catalogue.weapon(w);
        GameObject& gun = *built.rig->Weapons[static_cast<size_t>(w)];
        SCOPED_TRACE(gun.name());
        EXPECT_EQ(gun.transform().parent(), &holder.transform());
        const genericShooter& shooter = *built.guns[static_cast<size_t>(w)];
        EXPECT_EQ(shooter.currentammo, data.clip);
        EXPECT_FLOAT_EQ(shooter.damage, data.damage);
        const auto* clips = gun.get_component<Animation>();
        ASSERT_NE(clips, nullptr);
        // shooter is a reference to the base class, but typeid looks at the object behind it, so
        // this compares the class that was really added to the gun.
        EXPECT_EQ(std::type_index(typeid(shooter)), behaviour_type(data.behaviour));
        // Guns with a shot cycle of several clips share the catalogue's lengths out.
        if (data.behaviour == "generic" || data.behaviour == "machinegun") {
            EXPECT_FLOAT_EQ(clips->clip_length(shooter.fireAnim), data.fire_clip);
            EXPECT_FLOAT_EQ(clips->clip_length(shooter.reloadAnim), data.reload_clip);
        } else {
            // The remaining behaviours split the catalogue's length over several clips, so one
            // clip alone can't be compared with it; it just must not be empty.
            EXPECT_GT(clips->clip_length(shooter.fireAnim), 0.0f);
        }
        EXPECT_TRUE(shooter.rayfirer && shooter.rayfirer->get_component<shooter::RaycastFirer>());
        // The guns share a single grenade thrower, which starts inactive, as does the melee
        // object.
        EXPECT_EQ(shooter.grenadethrower, built.grenade_thrower);
    }
    EXPECT_FALSE(built.grenade_thrower->active_self());
    EXPECT_FALSE(built.melee->active_self());
    EXPECT_EQ(camera.get_component<AutoAiming>()->weapons.get(), &holder);
    EXPECT_TRUE(built.gun_buttons.empty()) << "no HUD, no buttons";
}

TEST_F(WeaponRigBuilderTest, AGrenadeOfTheCatalogueBlastsWithItsRadiusAfterItsFuse) {
    unsetenv(kContentEnv);
    const GunCatalogue catalogue = load_gun_catalogue();
    const GrenadeData& frag = catalogue.grenades.front();
    Ref<GameObject> grenade = scene().instantiate(grenade_template(frag), glm::vec3(0, 5, 0));
    ASSERT_NE(grenade->get_component<shooter::Grenade>(), nullptr);
    // Stops 0.1 s before the fuse runs out; the next run of 0.2 s ends 0.1 s after it. The two
    // checks thus pin the blast to a window of 0.2 s around the catalogue's fuse time.
    engine.run_for(frag.fuse - 0.1);
    EXPECT_TRUE(grenade);
    EXPECT_EQ(scene().find("GrenadeBlast(Clone)"), nullptr);
    engine.run_for(0.2);
    EXPECT_FALSE(grenade) << "the grenade gives way to its blast";
    // The blast is a separate object, found by its template's name with the "(Clone)" ending of an
    // instantiated copy. Renaming that template breaks this lookup, and would also make the
    // earlier check for no blast pass without meaning anything.
    GameObject* blast_object = scene().find("GrenadeBlast(Clone)");
    ASSERT_NE(blast_object, nullptr);
    const auto* blast = blast_object->get_component<explosionForce>();
    ASSERT_NE(blast, nullptr);
    EXPECT_FLOAT_EQ(blast->radius, frag.radius);
    EXPECT_FLOAT_EQ(blast->damage, frag.damage);
}

}  // namespace

}  // namespace sp::test
