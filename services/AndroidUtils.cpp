/*
 * Hands each call to a strategy object that lives only for that call, so nothing is kept between
 * calls.
 */
#include "services/AndroidUtils.h"

#include "services/ShareStrategy.h"
#include "services/ToastStrategy.h"

void AndroidUtils::Share(const std::string& header, const std::string& subject, const std::string& body) {
    ShareStrategy strategy;
    strategy.Share(header, subject, body);
}

void AndroidUtils::ShowToast(const std::string& message) {
    ToastStrategy strategy;
    strategy.ShowToast(message);
}
