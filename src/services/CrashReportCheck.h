#pragma once
// A diagnostic for the crash-reporting service: raises a test error on its first frame and
// then on every 61st, which the engine logs and carries on from.
#include "engine/core/component.h"

namespace sp {

class CrashReportCheck : public Component {
  public:
    int updatesBeforeException = 0;
    static constexpr const char* kMessage = "test exception please ignore";

  protected:
    void start() override;
    void update() override;
};

}  // namespace sp
