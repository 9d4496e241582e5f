/*
 * Counts updates down and throws a test error at zero.
 */
#include "services/CrashReportCheck.h"

#include <stdexcept>

namespace sp {

void CrashReportCheck::start() {
    updatesBeforeException = 0;
}

void CrashReportCheck::update() {
    if (updatesBeforeException <= 0) {
        // Reset before the throw, which leaves the method; 60 quiet updates follow.
        updatesBeforeException = 60;
        throw std::runtime_error(kMessage);
    }
    --updatesBeforeException;
}

}  // namespace sp
