#include "engine/core/application.h"

#include "engine/util/log.h"

namespace sp {

void Application::quit() {
    if (!quit_requested_) log("Application quit requested");
    quit_requested_ = true;
}

void Application::open_url(std::string url) {
    // Only web pages: a configured address could otherwise name a file or another program.
    if (!(url.starts_with("https://") || url.starts_with("http://")) ||
        url.find_first_of(" \t\r\n") != std::string::npos) {
        log("Open URL refused (not a web address): '", url, "'");
        return;
    }
    log("Open URL: ", url);
    opened_urls_.push_back(std::move(url));
}

void Application::set_screen_size(int width, int height) {
    if (width <= 0 || height <= 0) return;
    screen_width_ = width;
    screen_height_ = height;
}

}  // namespace sp
