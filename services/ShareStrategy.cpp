/*
 * Owns one DummyShare, created with the strategy, and passes each share request to it.
 */
#include "services/ShareStrategy.h"

#include "services/DummyShare.h"

ShareStrategy::ShareStrategy() : currentSharable_(std::make_unique<DummyShare>()) {}

void ShareStrategy::Share(const std::string& header, const std::string& subject, const std::string& body) {
    currentSharable_->Share(header, subject, body);
}
