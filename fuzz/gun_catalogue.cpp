// Any bytes as the gun catalogue: a clean ContentError or a catalogue, never a crash.
#include <string>
#include <string_view>

#include "content/content_error.h"
#include "content/gun_catalogue.h"
#include "fuzz_target.h"

namespace sp::fuzz {

int gun_catalogue(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const GunCatalogue catalogue = parse_gun_catalogue(text, "guns.json");
        for (int w = -1; w <= catalogue.weapon_count(); ++w)
            (void)catalogue.weapon(w);
        for (int c = -1; c <= 5; ++c)
            (void)catalogue.category_size(c);
    } catch (const ContentError&) {
    }
    return 0;
}

}  // namespace sp::fuzz

SP_FUZZ_ENTRY(gun_catalogue)
