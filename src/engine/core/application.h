#pragma once
// What the game asks of the platform: quitting, opening a web address, the screen.
// A headless run records the requests and logs them.
#include <string>
#include <vector>

namespace sp {

class Application {
  public:
    void quit();
    bool quit_requested() const { return quit_requested_; }
    // Opens http(s) addresses only; anything else is refused with a log line.
    void open_url(std::string url);
    const std::vector<std::string>& opened_urls() const { return opened_urls_; }

    const std::string& identifier() const { return identifier_; }
    void set_identifier(std::string id) { identifier_ = std::move(id); }

    int screen_width() const { return screen_width_; }
    int screen_height() const { return screen_height_; }
    void set_screen_size(int width, int height);
    // Seconds of inactivity before the device may sleep; negative means never.
    int sleep_timeout() const { return sleep_timeout_; }
    void set_sleep_timeout(int seconds) { sleep_timeout_ = seconds; }
    static constexpr int kNeverSleep = -1;

  private:
    bool quit_requested_ = false;
    std::vector<std::string> opened_urls_;
    std::string identifier_ = "com.strikepoint.game";
    int screen_width_ = 1280;
    int screen_height_ = 720;
    int sleep_timeout_ = -2;  // the system's own setting
};

}  // namespace sp
