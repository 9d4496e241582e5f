/*
 * Turns the JSON gun catalogue into plain structs and gives up on the whole file at the first bad
 * field. load_gun_catalogue() reads the text, parse_gun_catalogue() walks it, and the small
 * readers check a value before it is stored. The guns come first, because the count and name
 * checks and the quick list all depend on the finished gun list. The fields share one KeyLog
 * through the root, which is what allows unknown keys to be refused at the end. The readers rely
 * on fail() not returning.
 */
#include "content/gun_catalogue.h"

#include <algorithm>
#include <set>

#include "content/content_paths.h"
#include "content/gun_numbering.h"
#include "content/json_field.h"

namespace sp {

namespace {

constexpr int kMaxProjectiles = 256;

// Upper bounds far past any real gun, so a typo cannot freeze or break the game.
constexpr float kMaxDamage = 100000.0f;
constexpr float kMaxSpread = 10.0f;
constexpr float kMaxRange = 10000.0f;  // metres
constexpr float kMaxForce = 1.0e6f;
constexpr float kMaxSeconds = 60.0f;  // clips, fuses and sounds
constexpr float kMaxFireSpeed = 100.0f;
constexpr float kMaxRadius = 100.0f;  // metres
constexpr size_t kMaxGrenades = 16;

float within(const JsonField& f, float min, float max) {
    return f.number_within(min, max);
}

// Zero is refused here, unlike within() with a minimum of 0. A range of 0 fails, while a force of
// 0 is accepted.
float positive(const JsonField& f, float max) {
    const float v = f.number();
    if (v <= 0.0f) f.fail("must be positive");
    if (v > max) f.fail("must be at most " + JsonField::number_text(max));
    return v;
}

float rating(const JsonField& f) {
    const float v = f.number();
    if (v < 0.0f || v > 1.0f) f.fail("must be within 0..1");
    return v;
}

// Both ends are allowed: a clip limited to 1..1000 accepts 1 and 1000 and refuses 0 and 1001.
int int_within(const JsonField& f, int min, int max) {
    const int v = f.integer();
    if (v < min || v > max)
        f.fail("must be within " + std::to_string(min) + ".." + std::to_string(max));
    return v;
}

bool boolean(const JsonField& f) {
    if (!f.json().is_boolean()) f.fail("must be true or false");
    return f.json().get<bool>();
}

std::string name_of(const JsonField& f) {
    std::string name = f.string();
    if (name.empty()) f.fail("must not be empty");
    return name;
}

GunSound read_sound(const JsonField& f) {
    return {name_of(f.at("name")), positive(f.at("length"), kMaxSeconds)};
}

// The block and each of its parts are optional, and a missing one keeps the default from GunPrice.
// A part that is present is still checked.
GunPrice read_price(const JsonField& entry) {
    GunPrice price;
    auto f = entry.find("price");
    if (!f) return price;
    if (auto coins = f->find("coins")) price.coins = int_within(*coins, 0, 100000000);
    if (auto gems = f->find("gems")) price.gems = int_within(*gems, 0, 100000000);
    if (auto with_gems = f->find("with_gems")) price.with_gems = boolean(*with_gems);
    return price;
}

GunRatings read_ratings(const JsonField& entry) {
    GunRatings ratings;
    auto f = entry.find("ratings");
    if (!f) return ratings;
    if (auto v = f->find("damage")) ratings.damage = rating(*v);
    if (auto v = f->find("accuracy")) ratings.accuracy = rating(*v);
    if (auto v = f->find("third")) ratings.third = rating(*v);
    return ratings;
}

// A missing key means "generic". A name that is given must be in kGunBehaviours, so a misspelt one
// stops the load and does not quietly become the default.
std::string read_behaviour(const JsonField& entry) {
    auto f = entry.find("behaviour");
    if (!f) return "generic";
    std::string behaviour = f->string();
    if (std::find(kGunBehaviours.begin(), kGunBehaviours.end(), behaviour) == kGunBehaviours.end())
        f->fail("unknown behaviour '" + behaviour + "'");
    return behaviour;
}

// Category and index must give the entry's own position in the list.
void read_place(const JsonField& f, GunData& gun, int position) {
    const JsonField category = f.at("category");
    // The category is checked before it is used as an index into the two tables below; the order
    // of these lines matters.
    gun.category = int_within(category, 0, loadout::kRigCategories - 1);
    const JsonField index = f.at("index");
    gun.index = int_within(index, 0, kCategoryGunCounts[static_cast<size_t>(gun.category)] - 1);
    // If a category's base were 10, its gun with index 2 would get weapon index 12 and would have
    // to be the 13th entry. This match is what lets weapon() use a weapon index directly as a
    // position in the list, and it rules out two guns with the same place.
    gun.weapon_index = loadout::kCategoryBases[static_cast<size_t>(gun.category)] + gun.index;
    if (gun.weapon_index != position)
        index.fail("gives weapon index " + std::to_string(gun.weapon_index) +
                   " but the entry is at " + std::to_string(position) +
                   " (entries go in weapon-index order)");
}

void read_sounds(const JsonField& sounds, GunData& gun) {
    gun.fire_sound = read_sound(sounds.at("fire"));
    gun.reload_sound = read_sound(sounds.at("reload"));
    gun.ready_sound = read_sound(sounds.at("ready"));
    gun.empty_sound = read_sound(sounds.at("empty"));
}

// Optional text; when present it must be a string.
std::string description_of(const JsonField& entry) {
    auto f = entry.find("description");
    return f ? f->string() : std::string();
}

// Fields read with at() are required, while those looked up with find() keep the defaults of
// GunData when they are missing. The position is the entry's place in the list, counted from zero.
GunData read_gun(const JsonField& f, int position) {
    GunData gun;
    gun.name = name_of(f.at("name"));
    gun.description = description_of(f);
    read_place(f, gun, position);
    gun.behaviour = read_behaviour(f);
    gun.clip = int_within(f.at("clip"), 1, 1000);
    gun.damage = within(f.at("damage"), 0.0f, kMaxDamage);
    gun.spread_normal = within(f.at("spread_normal"), 0.0f, kMaxSpread);
    gun.spread_aim = within(f.at("spread_aim"), 0.0f, kMaxSpread);
    gun.range = positive(f.at("range"), kMaxRange);
    gun.force = within(f.at("force"), 0.0f, kMaxForce);
    if (auto p = f.find("projectiles")) gun.projectiles = int_within(*p, 1, kMaxProjectiles);
    gun.fire_clip = positive(f.at("fire_clip"), kMaxSeconds);
    if (auto s = f.find("fire_speed")) gun.fire_speed = positive(*s, kMaxFireSpeed);
    gun.reload_clip = positive(f.at("reload_clip"), kMaxSeconds);
    // The ready and hide clips may last 0 seconds, whereas the fire and reload clips must be
    // longer than that.
    if (auto r = f.find("ready_clip")) gun.ready_clip = within(*r, 0.0f, kMaxSeconds);
    if (auto h = f.find("hide_clip")) gun.hide_clip = within(*h, 0.0f, kMaxSeconds);
    read_sounds(f.at("sounds"), gun);
    gun.price = read_price(f);
    gun.ratings = read_ratings(f);
    return gun;
}

GrenadeData read_grenade(const JsonField& f, int position) {
    GrenadeData grenade;
    grenade.name = name_of(f.at("name"));
    grenade.description = description_of(f);
    // The category may be left out. When given it must be 4, and the value is only checked, not
    // stored.
    if (auto category = f.find("category")) int_within(*category, 4, 4);
    const JsonField index = f.at("index");
    // The index needs no range check of its own: it must equal the position, which the caller's
    // limit of 16 entries keeps within 0..15.
    grenade.index = index.integer();
    if (grenade.index != position)
        index.fail("is " + std::to_string(grenade.index) + " but the entry is at " +
                   std::to_string(position) + " (entries go in index order)");
    grenade.trial_weapon = loadout::kFifthTrialBase + grenade.index;
    grenade.fuse = positive(f.at("fuse"), kMaxSeconds);
    grenade.damage = within(f.at("damage"), 0.0f, kMaxDamage);
    grenade.radius = positive(f.at("radius"), kMaxRadius);
    grenade.force = within(f.at("force"), 0.0f, kMaxForce);
    grenade.price = read_price(f);
    grenade.ratings = read_ratings(f);
    return grenade;
}

void read_categories(const JsonField& list, GunCatalogue& catalogue) {
    // The catalogue's category names sit in an array of fixed size, so the length is compared
    // before the loop; a longer list would write past its end.
    if (list.size() != catalogue.categories.size())
        list.fail("must name all " + std::to_string(kShopCategories) + " shop categories");
    for (size_t i = 0; i < list.size(); ++i)
        catalogue.categories[i] = name_of(list[i]);
}

QuickGunData read_quick(const JsonField& f, const GunCatalogue& catalogue) {
    QuickGunData quick;
    // The highest weapon index comes from the guns already read, so the quick list must be parsed
    // after them. With 20 guns, 0 to 19 are accepted.
    quick.weapon = int_within(f.at("weapon"), 0, catalogue.weapon_count() - 1);
    quick.price = int_within(f.at("price"), 0, 100000000);
    quick.fire_rate = rating(f.at("fire_rate"));
    return quick;
}

void read_quick_list(const JsonField& list, GunCatalogue& catalogue) {
    if (list.size() != static_cast<size_t>(kQuickGuns))
        list.fail("must list " + std::to_string(kQuickGuns) + " guns, has " +
                  std::to_string(list.size()));
    for (size_t i = 0; i < list.size(); ++i)
        catalogue.quick.push_back(read_quick(list[i], catalogue));
}

// Pistols, rifles and sub-machine guns are complete; at least one special gun.
void check_counts(const JsonField& list, const GunCatalogue& catalogue) {
    // The last category may hold fewer guns than its table entry, but not none. Its upper limit is
    // not tested here because read_place() has already refused an index at or above that count.
    for (int category = 0; category < loadout::kRigCategories; ++category) {
        const int have = catalogue.category_size(category);
        const int want = kCategoryGunCounts[static_cast<size_t>(category)];
        const bool special = category == loadout::kRigCategories - 1;
        if (special ? have >= 1 : have == want) continue;
        list.fail("category " + std::to_string(category) + " has " + std::to_string(have) +
                  " guns, needs " + (special ? "1 to " : "") + std::to_string(want));
    }
}

void check_unique_names(const JsonField& list, const GunCatalogue& catalogue) {
    // insert() reports false in its second member when the name is already there, so the error
    // points at the later of the two entries. Names are compared exactly, and a difference in case
    // makes them distinct. The JSON list and the parsed guns share the index i, as one gun was
    // added per entry.
    std::set<std::string> seen;
    for (size_t i = 0; i < catalogue.guns.size(); ++i)
        if (!seen.insert(catalogue.guns[i].name).second)
            list[i].at("name").fail("'" + catalogue.guns[i].name + "' is used twice");
}

}  // namespace

// An index out of range gives null, so callers must check the result. The pointer refers into the
// guns vector and becomes invalid if the vector grows or the catalogue is destroyed.
const GunData* GunCatalogue::weapon(int weapon_index) const {
    if (weapon_index < 0 || weapon_index >= weapon_count()) return nullptr;
    return &guns[static_cast<size_t>(weapon_index)];
}

int GunCatalogue::category_size(int category) const {
    return static_cast<int>(std::count_if(
        guns.begin(), guns.end(), [category](const GunData& g) { return g.category == category; }));
}

// An unknown category gives an empty name, not an error.
std::string GunCatalogue::category_name(int category) const {
    if (category < 0 || category >= kShopCategories) return {};
    return categories[static_cast<size_t>(category)];
}

std::filesystem::path gun_catalogue_path() {
    return content_dir() / "guns.json";
}

GunCatalogue parse_gun_catalogue(std::string_view text, const std::string& file) {
    // The last argument turns parse exceptions off; bad text comes back as a discarded value,
    // which is then reported as a ContentError with the file's name.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) throw ContentError(file, "", "not valid JSON");
    // Declared before the root field, which keeps its address and so must not outlive it.
    KeyLog keys;
    const JsonField root(doc, file, {}, &keys);
    GunCatalogue catalogue;
    catalogue.file = file;
    const JsonField guns = root.at("guns");
    for (size_t i = 0; i < guns.size(); ++i)
        catalogue.guns.push_back(read_gun(guns[i], static_cast<int>(i)));
    check_counts(guns, catalogue);
    check_unique_names(guns, catalogue);
    if (auto grenades = root.find("grenades"))
        for (size_t i = 0; i < grenades->size_at_most(kMaxGrenades); ++i)
            catalogue.grenades.push_back(read_grenade((*grenades)[i], static_cast<int>(i)));
    if (auto categories = root.find("categories")) read_categories(*categories, catalogue);
    if (auto quick = root.find("quick")) read_quick_list(*quick, catalogue);
    // This has to stay last: a key counts as known once a reader has asked for it, so an earlier
    // call would refuse keys that are still to be read.
    root.reject_unknown_keys();
    return catalogue;
}

GunCatalogue load_gun_catalogue(const std::filesystem::path& path) {
    const std::string file = path.string();
    const std::optional<std::string> text = read_text_file(path);
    // Only a failed read ends here. An empty file is read successfully and is then refused by the
    // parser as not valid JSON.
    if (!text) throw ContentError(file, "", "cannot be read");
    return parse_gun_catalogue(*text, file);
}

GunCatalogue load_gun_catalogue() {
    return load_gun_catalogue(gun_catalogue_path());
}

}  // namespace sp
