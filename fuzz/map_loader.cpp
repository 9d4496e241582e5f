// Any bytes as a map file: a clean ContentError or a map, never a crash.
#include <string>
#include <string_view>

#include "content/content_error.h"
#include "content/map_loader.h"
#include "fuzz_target.h"

namespace sp::fuzz {

int map_loader(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const MapData map = parse_map(text, "fuzz.json");
        (void)map;
    } catch (const ContentError&) {
    }
    return 0;
}

}  // namespace sp::fuzz

SP_FUZZ_ENTRY(map_loader)
