/*
 * Polls the dependency check once per frame with a zero timeout, so a frame does not wait for the
 * worker.
 */
#include "services/AnalyticsStartup.h"

#include <chrono>

#include "engine/util/log.h"

namespace sp {

void AnalyticsStartup::start() {
    check_ = engine().service<AnalyticsPlatform>().check_and_fix_dependencies();
}

void AnalyticsStartup::update() {
    if (!check_.valid() || check_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    const int status = check_.get();
    // Emptied so that valid() fails from now on and the answer is handled once.
    check_ = {};
    if (status == 0)
        app = engine().service<AnalyticsPlatform>().default_app();
    else
        log("analytics platform: not available (status ", status, ")");
}

}  // namespace sp
