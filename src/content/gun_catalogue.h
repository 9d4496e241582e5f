#pragma once
// The gun catalogue (data/guns.json): every rig gun by weapon index, with the values its gun
// behaviour, clips and sounds take, and the grenades of the shop's fifth category. A bad file
// throws a ContentError naming the file and the field ("guns[7].clip: must be at least 1").
//
// "guns" lists the rig's weapons in weapon-index order: five pistols (0-4), six rifles
// (5-10), four sub-machine guns (11-14) and one or two special guns (15, 16; 17 is where the
// trial numbering of the fifth category starts). Each entry's category and index must give
// its own position. "grenades" lists the fifth category by index; it holds no rig weapons.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_error.h"

namespace sp {

// Guns per rig category: exact for the first three, at most for the special guns.
inline constexpr std::array<int, 4> kCategoryGunCounts = {5, 6, 4, 3};
// Behaviour names a gun may ask for (scenes/guns/gun_behaviours.cpp gives each its component).
inline constexpr std::array<std::string_view, 7> kGunBehaviours = {
    "generic", "machinegun", "shotgun", "sniper", "dualpistols", "thumper", "rpg"};

struct GunSound {
    std::string name;
    float length = 0.0f;  // seconds
};

struct GunPrice {
    int coins = 0;
    int gems = 0;
    bool with_gems = false;  // sold for gems, otherwise for coins
};

struct GunRatings {  // 0..1, the shop's three bars
    float damage = 0.0f;
    float accuracy = 0.0f;
    float third = 0.0f;
};

struct GunData {
    std::string name;
    int category = 0;  // shop category 0..3
    int index = 0;     // within the category
    int weapon_index = 0;
    std::string behaviour = "generic";
    int clip = 1;
    float damage = 0.0f;
    float spread_normal = 0.0f;
    float spread_aim = 0.0f;
    float range = 0.0f;
    float force = 0.0f;
    int projectiles = 1;
    float fire_clip = 0.0f;  // length of the fire clip at speed 1
    float fire_speed = 1.1f;
    float reload_clip = 0.0f;
    float ready_clip = 0.5f;
    float hide_clip = 0.35f;
    GunSound fire_sound, reload_sound, ready_sound, empty_sound;
    GunPrice price;
    GunRatings ratings;
    std::string description;  // the shop's line about the gun; may be empty

    // Seconds between two shots: the fire clip at its speed.
    float shot_interval() const { return fire_clip / fire_speed; }
};

struct GrenadeData {
    std::string name;
    int index = 0;
    int trial_weapon = 0;  // the trial numbering: 17 + index
    float fuse = 3.0f;
    float damage = 0.0f;
    float radius = 0.0f;
    float force = 0.0f;
    GunPrice price;
    GunRatings ratings;
    std::string description;
};

// A gun of the quick gun screen: a rig gun with that screen's own price and fire-rate bar.
struct QuickGunData {
    int weapon = 0;          // weapon index into `guns`
    int price = 0;           // coins
    float fire_rate = 0.0f;  // 0..1
};

// The shop's five categories: the four rig categories and the grenades.
inline constexpr int kShopCategories = 5;
// The quick gun screen's ring ("Gun0".."Gun8").
inline constexpr int kQuickGuns = 9;

struct GunCatalogue {
    std::string file;
    std::vector<GunData> guns;          // by weapon index
    std::vector<GrenadeData> grenades;  // the fifth category, by index
    // The shop's tab names, by category.
    std::array<std::string, kShopCategories> categories = {"Pistols", "Rifles", "SMGs", "Snipers",
                                                           "Grenades"};
    std::vector<QuickGunData> quick;  // empty or kQuickGuns entries

    // nullptr outside the list.
    const GunData* weapon(int weapon_index) const;
    int weapon_count() const { return static_cast<int>(guns.size()); }
    // Guns of a rig category (0..3); 0 for others.
    int category_size(int category) const;
    // The tab name of a shop category; "" outside 0..4.
    std::string category_name(int category) const;
};

std::filesystem::path gun_catalogue_path();  // content_dir()/guns.json
GunCatalogue load_gun_catalogue(const std::filesystem::path& path);
GunCatalogue load_gun_catalogue();  // from gun_catalogue_path()
// The same from text already read; `file` names it in messages.
GunCatalogue parse_gun_catalogue(std::string_view text, const std::string& file);

}  // namespace sp
