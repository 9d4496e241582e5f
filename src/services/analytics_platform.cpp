#include "services/analytics_platform.h"

#include <system_error>
#include <utility>

#include "engine/util/log.h"

namespace sp {

namespace {

std::shared_future<int> answered(int status) {
    std::promise<int> answer;
    answer.set_value(status);
    return answer.get_future().share();
}

}  // namespace

std::shared_future<int> AnalyticsPlatform::check_and_fix_dependencies() {
    log("analytics platform: dependency check started");
    // The worker gets its own copy of the check; nothing of the engine crosses threads.
    auto run = [check = check_]() noexcept {
        try {
            return check ? check() : -1;
        } catch (...) {
            return -1;
        }
    };
    try {
        // The future joins the worker when its last copy goes, so no thread outlives its reader.
        return std::async(std::launch::async, std::move(run)).share();
    } catch (const std::system_error& e) {
        log("analytics platform: no worker thread for the dependency check (", e.what(), ")");
        return answered(-1);
    }
}

void AnalyticsPlatform::set_status(int status) {
    check_ = [status] { return status; };
}

void AnalyticsPlatform::set_check(Check check) {
    check_ = std::move(check);
}

}  // namespace sp
