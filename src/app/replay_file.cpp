// Reading and writing replay files.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "app/options.h"
#include "app/replay.h"
#include "content/content_paths.h"

namespace sp::app {

namespace {

constexpr char kMagic[8] = {'S', 'P', 'R', 'E', 'P', 'L', 'A', 'Y'};
// Upper limit for list lengths and text sizes read from a file, 1048576, so that a damaged count
// cannot ask for a huge allocation.
constexpr std::size_t kMaxCount = 1u << 20;

// Passing the previous result as h continues a hash over several blocks, which is how content_hash
// chains its files.
std::uint64_t fnv(std::span<const std::uint8_t> bytes, std::uint64_t h = 1469598103934665603ull) {
    for (std::uint8_t b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

struct Writer {
    std::vector<std::uint8_t> out;
    void raw(const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    }
    template <class T>
    void fixed(T v) {
        raw(&v, sizeof v);  // little-endian machines only, like the rest of the saved data
    }
    // Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
    // 0x02, and values below 128 take one byte.
    void varint(std::uint64_t v) {
        for (; v >= 0x80; v >>= 7)
            out.push_back(static_cast<std::uint8_t>(v | 0x80));
        out.push_back(static_cast<std::uint8_t>(v));
    }
    void text(std::string_view s) {
        varint(s.size());
        raw(s.data(), s.size());
    }
};

// Reads the fields in the order Writer put them. Failure is sticky: once ok is false, raw() copies
// nothing and fixed() returns zero, so load_replay can read a whole run of fields and test ok once
// at the end.
struct Reader {
    std::span<const std::uint8_t> in;
    std::size_t at = 0;
    bool ok = true;

    bool raw(void* p, std::size_t n) {
        // Subtracting from the size avoids the overflow that at + n could have with a huge n; at
        // never passes the end.
        if (!ok || in.size() - at < n) return ok = false;
        if (n > 0) std::memcpy(p, in.data() + at, n);  // an empty input stream has no buffer
        at += n;
        return true;
    }
    template <class T>
    T fixed() {
        T v{};
        raw(&v, sizeof v);
        return v;
    }
    std::uint64_t varint() {
        std::uint64_t v = 0;
        // Ten bytes at most, enough for 64 bits; a tenth byte that still asks for more marks the
        // data as bad.
        for (int shift = 0; ok && shift < 64; shift += 7) {
            const auto b = fixed<std::uint8_t>();
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        ok = false;
        return 0;
    }
    std::size_t count() {
        const std::uint64_t n = varint();
        if (n > kMaxCount) ok = false;
        return ok ? static_cast<std::size_t>(n) : 0;
    }
    std::string text() {
        std::string s(count(), '\0');
        raw(s.data(), s.size());
        return s;
    }
};

// The tag is the index of the variant's alternative, so the cases in get_value must follow the
// order of the types in PrefsDb::Value. Reordering them would change the meaning of saved files.
void put_value(Writer& w, const PrefsDb::Value& v) {
    w.fixed(static_cast<std::uint8_t>(v.index()));
    if (const auto* i = std::get_if<std::int32_t>(&v)) w.fixed(*i);
    if (const auto* f = std::get_if<float>(&v)) w.fixed(*f);
    if (const auto* s = std::get_if<std::string>(&v)) w.text(*s);
}

PrefsDb::Value get_value(Reader& r) {
    switch (r.fixed<std::uint8_t>()) {
        case 0:
            return r.fixed<std::int32_t>();
        case 1:
            return r.fixed<float>();
        case 2:
            return r.text();
        default:
            r.ok = false;
            return 0;
    }
}

}  // namespace

std::vector<std::string> replay_args(const Options& o) {
    std::vector<std::string> args;
    const auto add = [&args](const char* flag, std::string value) {
        args.emplace_back(flag);
        args.push_back(std::move(value));
    };
    if (!o.scene.empty()) add("--scene", o.scene);
    if (o.mode) add("--mode", *o.mode);
    if (o.map) add("--map", std::to_string(*o.map));
    if (o.level) add("--level", std::to_string(*o.level));
    if (o.try_gun) add("--try-gun", std::to_string(*o.try_gun));
    char seconds[32];
    // Seventeen significant digits bring a double back exactly when parsed, so the replay gets the
    // same duration. It is written even when the user gave none, which keeps a replay independent
    // of a later change of the default.
    std::snprintf(seconds, sizeof seconds, "%.17g", o.seconds);
    add("--seconds", seconds);
    return args;
}

std::uint64_t content_hash() {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    const std::filesystem::path root = content_dir();
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    // Directory iteration has no fixed order, so the paths are sorted to give the same files the
    // same hash.
    std::sort(files.begin(), files.end());
    std::uint64_t h = 1469598103934665603ull;
    for (const auto& file : files) {
        const std::string rel = file.lexically_relative(root).generic_string();
        // The extra byte is the string's terminating zero. It separates the name from the file's
        // bytes, so that name "ab" with content "c" feeds other input than name "a" with content
        // "bc".
        h = fnv({reinterpret_cast<const std::uint8_t*>(rel.data()), rel.size() + 1}, h);
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        h = fnv(bytes, h);
    }
    return h;
}

bool save_replay(const std::filesystem::path& file, const Replay& replay, std::string& error) {
    Writer w;
    w.raw(kMagic, sizeof kMagic);
    w.fixed(kReplayVersion);
    w.fixed(replay.content);
    w.fixed(replay.seed);
    w.varint(replay.args.size());
    for (const std::string& a : replay.args)
        w.text(a);
    w.varint(replay.store.size());
    for (const auto& [key, value] : replay.store) {
        w.text(key);
        put_value(w, value);
    }
    w.varint(replay.input.size());
    w.raw(replay.input.data(), replay.input.size());
    w.text(replay.summary);
    // The argument is hashed before fixed() appends the result, so the checksum covers everything
    // except itself.
    w.fixed(fnv(w.out));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(w.out.data()),
              static_cast<std::streamsize>(w.out.size()));
    // Closing flushes the buffer, so a write that fails only then still shows in the stream's
    // state below.
    out.close();
    if (!out) error = "could not write the replay file " + file.string();
    return static_cast<bool>(out);
}

std::optional<Replay> load_replay(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the replay file " + file.string();
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const std::string name = file.string();
    if (bytes.size() < sizeof kMagic + 4 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = name + " is not a replay file";
        return std::nullopt;
    }
    Reader r{bytes};
    r.at = sizeof kMagic;
    // Tested before the checksum, so that a file of another version is reported as that and not as
    // damaged, whatever its layout after this field.
    if (const auto version = r.fixed<std::uint32_t>(); version != kReplayVersion) {
        error = name + " is a replay of version " + std::to_string(version) +
                "; this build plays version " + std::to_string(kReplayVersion);
        return std::nullopt;
    }
    std::uint64_t sum = 0;
    // The size test comes first so that the last eight bytes cannot overlap the 12 bytes of magic
    // and version; the comma expression then loads the stored sum and compares it.
    if (bytes.size() < r.at + sizeof sum ||
        (std::memcpy(&sum, bytes.data() + bytes.size() - sizeof sum, sizeof sum),
         sum != fnv({bytes.data(), bytes.size() - sizeof sum}))) {
        error = name + " is truncated or damaged";
        return std::nullopt;
    }
    Replay replay;
    replay.content = r.fixed<std::uint64_t>();
    replay.seed = r.fixed<std::uint32_t>();
    replay.args.resize(r.count());
    for (std::string& a : replay.args)
        a = r.text();
    replay.store.resize(r.count());
    for (auto& [key, value] : replay.store) {
        key = r.text();
        value = get_value(r);
    }
    // Input may be longer than kMaxCount, so it does not go through count(); the file's own size
    // is the bound that keeps the resize reasonable.
    const std::uint64_t input_size = r.varint();
    if (input_size > bytes.size()) r.ok = false;
    replay.input.resize(r.ok ? static_cast<std::size_t>(input_size) : 0);
    r.raw(replay.input.data(), replay.input.size());
    replay.summary = r.text();
    // The fields must end exactly where the checksum begins. This catches leftover bytes as well
    // as a field that ran into the checksum, which the reader can still reach.
    if (!r.ok || r.at != bytes.size() - sizeof sum) {
        error = name + " is damaged";
        return std::nullopt;
    }
    // Hashing reads every content file, so it waits until the replay itself has proved readable.
    if (replay.content != content_hash()) {
        error = name + " was recorded with other content files than these";
        return std::nullopt;
    }
    return replay;
}

}  // namespace sp::app
