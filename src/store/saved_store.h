#pragma once
// Game-side access to the saved store: table defaults, counters and the first-run writes.
// All functions work on the current engine's store (sp::prefs()).
#include <array>
#include <string_view>
#include <variant>

#include "store/keys.h"

namespace sp::store {

// What an int key reads before its first write, as every reader of that key passes it:
// 1 for "Firsttimemode0", "firsttimelevelselevtion" and "tdmtutorial", 0 for every other key.
int absent_int(std::string_view key);
// Reads an int key with its table default (absent_int).
int read_int(std::string_view key);

// Counters: read, add, write back in one step. The int sum saturates at the 32-bit limits
// instead of overflowing. Both return the value now stored.
int add_int(std::string_view key, int delta);
// A non-finite delta is refused with a log line and leaves the key unchanged.
float add_float(std::string_view key, float delta);

// One write of the first-run initialisation.
struct FirstRunWrite {
    std::string_view key;
    std::variant<int, float, std::string_view> value;
};

// The first-run writes, in the order they are made. "textcolor" comes last: on first run the
// menu highlights tab 0, which stores it.
inline constexpr std::array<FirstRunWrite, 12> FirstRunWrites = {{
    {keys::QuickGun0, 1},
    {keys::QuickGun1, 1},
    {keys::Coins, 500},
    {keys::FirstTime, 1},
    {keys::MuteSound, 0.15f},
    {keys::Music, 0.15f},
    {keys::Sensitivity, 0.2f},
    {keys::MenuPlayerName, std::string_view("xho99156")},
    {keys::Avatar, 0},
    {keys::PlayerLevel, 0.5f},
    {keys::LevelComplete, 0},
    {keys::TextColor, 0},
}};

// True while "FirstTime" reads 0: the menu then runs run_first_time_setup.
bool first_run_pending();
// Makes the first-run writes unconditionally, in order. Nothing else is reset.
void run_first_time_setup();

}  // namespace sp::store
