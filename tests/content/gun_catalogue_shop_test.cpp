// The gun catalogue's shop fields: tab names, descriptions, grenade ratings and the quick gun
// screen's ring, and the errors a bad file gives for them.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/content_paths.h"
#include "content/gun_catalogue.h"

namespace sp {
namespace {

using nlohmann::json;

json shipped() {
    std::ifstream in(gun_catalogue_path());
    return json::parse(in);
}

// Applies one change to a fresh copy of the shipped catalogue and returns the parser's message. An
// empty result means the changed file was accepted, which fails the caller's search for a message.
// Exceptions other than ContentError pass through to the test.
std::string error_of(const std::function<void(json&)>& change) {
    json doc = shipped();
    change(doc);
    try {
        parse_gun_catalogue(doc.dump(), "guns.json");
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

TEST(GunCatalogueShop, ShippedFileCarriesWhatTheShopShows) {
    unsetenv(kContentEnv);
    const GunCatalogue catalogue = load_gun_catalogue();
    EXPECT_EQ(catalogue.category_name(0), "Pistols");
    EXPECT_EQ(catalogue.category_name(4), "Grenades");
    // The five tabs have the indices 0 to 4; one past the end gives an empty name, not an error.
    EXPECT_EQ(catalogue.category_name(5), "");
    for (const GunData& gun : catalogue.guns)
        EXPECT_FALSE(gun.description.empty()) << gun.name;
    // Stops the test here if the size is wrong, since the next line reads index 2. The check on
    // `quick` below guards its indices the same way.
    ASSERT_EQ(catalogue.grenades.size(), 3u);
    EXPECT_GT(catalogue.grenades[2].ratings.damage, 0.0f);
    ASSERT_EQ(catalogue.quick.size(), static_cast<size_t>(kQuickGuns));
    // The quick screen's first two guns are the free ones.
    EXPECT_EQ(catalogue.quick[0].price, 0);
    EXPECT_EQ(catalogue.quick[1].price, 0);
    for (const QuickGunData& q : catalogue.quick)
        EXPECT_NE(catalogue.weapon(q.weapon), nullptr);
}

TEST(GunCatalogueShop, BadShopFieldsNameTheField) {
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        const char* message;
    };
    // Each row breaks one field, so the message can only be about that field. The expected texts
    // are parts of the full message: "must be within 0.." stops before the upper limit, which is
    // left open here.
    const Case cases[] = {
        {"four tabs", [](json& d) { d["categories"].erase(4); },
         "categories: must name all 5 shop categories"},
        {"empty tab", [](json& d) { d["categories"][2] = ""; }, "categories[2]: must not be empty"},
        {"description kind", [](json& d) { d["guns"][3]["description"] = 5; },
         "guns[3].description"},
        {"grenade rating", [](json& d) { d["grenades"][1]["ratings"]["third"] = -0.5; },
         "grenades[1].ratings.third: must be within 0..1"},
        {"short ring", [](json& d) { d["quick"].erase(0); }, "quick: must list 9 guns, has 8"},
        {"no such gun", [](json& d) { d["quick"][4]["weapon"] = 40; },
         "quick[4].weapon: must be within 0.."},
        {"negative price", [](json& d) { d["quick"][2]["price"] = -1; }, "quick[2].price"},
        {"fire rate", [](json& d) { d["quick"][8]["fire_rate"] = 1.5; },
         "quick[8].fire_rate: must be within 0..1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = error_of(c.change);
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

TEST(GunCatalogueShop, ShopSectionsAreOptional) {
    json doc = shipped();
    doc.erase("categories");
    doc.erase("quick");
    doc["guns"][0].erase("description");
    const GunCatalogue catalogue = parse_gun_catalogue(doc.dump(), "guns.json");
    // With no "categories" in the file, the tabs fall back to built-in names.
    EXPECT_EQ(catalogue.category_name(1), "Rifles");
    // The rule of nine guns applies only when the section is present; leaving it out gives an
    // empty ring, while a ring of eight is an error.
    EXPECT_TRUE(catalogue.quick.empty());
    EXPECT_EQ(catalogue.guns[0].description, "");
}

}  // namespace
}  // namespace sp
