#pragma once
// The web addresses the menu opens (data/links.json). Every address is empty (nothing opens)
// or an http(s) address; anything else in the file is refused.
#include <filesystem>
#include <string>
#include <string_view>

#include "content/content_error.h"

namespace sp {

struct LinkAddresses {
    std::string app_page;        // the store's app-details address; the app's identifier follows
    std::string rate_us;         // where the rate prompt's yes goes
    std::string more_games;      // the maker's store listing
    std::string privacy_policy;  // the privacy policy page
    std::string new_game;        // the store page of the game the menu promotes
};

std::filesystem::path link_addresses_path();  // content_dir()/links.json
// Throws a ContentError naming the file and the field.
LinkAddresses parse_link_addresses(std::string_view text, const std::string& file);
// Never throws: a missing or bad file gives empty addresses, and `problem` says what was wrong
// (empty when the file was read).
LinkAddresses load_link_addresses(const std::filesystem::path& path, std::string& problem);

}  // namespace sp
