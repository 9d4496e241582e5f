/*
 * Reads the menu's addresses in two layers: the parser throws at the first bad field, and the
 * loader turns that error into a message and a set of empty addresses.
 */
#include "content/link_addresses.h"

#include "content/content_paths.h"
#include "content/json_field.h"

namespace sp {

namespace {

std::string address(const JsonField& root, std::string_view key) {
    const JsonField f = root.at(key);
    std::string text = f.string();
    if (text.empty()) return text;
    const bool web = text.starts_with("https://") || text.starts_with("http://");
    if (!web || text.find_first_of(" \t\r\n") != std::string::npos)
        f.fail("must be an http:// or https:// address without spaces, or empty");
    return text;
}

}  // namespace

std::filesystem::path link_addresses_path() {
    return content_dir() / "links.json";
}

LinkAddresses parse_link_addresses(std::string_view text, const std::string& file) {
    // With exceptions off, bad syntax yields a discarded value, which the next line reports as a
    // ContentError.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) throw ContentError(file, "", "not valid JSON");
    KeyLog keys;
    const JsonField root(doc, file, {}, &keys);
    LinkAddresses links;
    links.app_page = address(root, "app_page");
    links.rate_us = address(root, "rate_us");
    links.more_games = address(root, "more_games");
    links.privacy_policy = address(root, "privacy_policy");
    links.new_game = address(root, "new_game");
    // Comes after the five reads, since a key not yet asked for would count as unknown.
    root.reject_unknown_keys();
    return links;
}

LinkAddresses load_link_addresses(const std::filesystem::path& path, std::string& problem) {
    const std::string file = path.string();
    problem.clear();
    const std::optional<std::string> text = read_text_file(path);
    if (!text) {
        // Built but not thrown, so the message has the same form as a parse failure's.
        problem = ContentError(file, "", "cannot be read").what();
        return {};
    }
    try {
        return parse_link_addresses(*text, file);
    } catch (const ContentError& e) {
        problem = e.what();
    }
    return {};
}

}  // namespace sp
