// Any bytes as a replay file, then its input stream played back: a clear refusal or a replay,
// never a crash. Most inputs are wrapped with the file's header and checksum, so the fuzzer
// reaches the fields instead of stopping at the checksum; the rest go in as they are.
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/replay.h"
#include "engine/input/input_stream.h"
#include "fuzz_target.h"
#include "store_probe.h"

namespace sp::fuzz {

namespace {

std::uint64_t checksum(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

std::vector<std::uint8_t> as_file(const uint8_t* data, size_t size) {
    if (size > 0 && (data[0] & 1)) return {data + 1, data + size};
    std::vector<std::uint8_t> out = {'S', 'P', 'R', 'E', 'P', 'L', 'A', 'Y'};
    const std::uint32_t version = app::kReplayVersion;
    const auto* v = reinterpret_cast<const std::uint8_t*>(&version);
    out.insert(out.end(), v, v + sizeof version);
    if (size > 0) out.insert(out.end(), data + 1, data + size);
    const std::uint64_t sum = checksum(out);
    const auto* s = reinterpret_cast<const std::uint8_t*>(&sum);
    out.insert(out.end(), s, s + sizeof sum);
    return out;
}

}  // namespace

int replay_file(const uint8_t* data, size_t size) {
    const std::filesystem::path file = scratch_folder() / "fuzz.spreplay";
    const std::vector<std::uint8_t> bytes = as_file(data, size);
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    std::string error;
    const std::optional<app::Replay> replay = app::load_replay(file, error);
    (void)replay;
    // The input stream is read whether or not the content matched: its decoder faces the
    // same bytes in a replay recorded elsewhere.
    InputStreamReader reader(bytes);
    InputFrame frame;
    std::vector<std::string> clicks;
    for (int frames = 0; frames < 100000 && reader.next(frame, clicks); ++frames)
        clicks.clear();
    return 0;
}

}  // namespace sp::fuzz

SP_FUZZ_ENTRY(replay_file)
