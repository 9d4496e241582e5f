#include "services/analytics_platform.h"

#include "engine/util/log.h"

namespace sp {

std::shared_future<int> AnalyticsPlatform::check_and_fix_dependencies() {
    log("analytics platform: dependency check, status ", status_);
    std::promise<int> answer;
    answer.set_value(status_);
    return answer.get_future().share();
}

}  // namespace sp
