/*
 * Forwards a share request to a ShareStrategy built for that one call.
 */
#include "services/AndroidUtils.h"

#include "services/ShareStrategy.h"

void AndroidUtils::Share(const std::string& header, const std::string& subject, const std::string& body) {
    ShareStrategy strategy;
    strategy.Share(header, subject, body);
}
