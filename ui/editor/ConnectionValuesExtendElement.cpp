/*
 * Shows the packet speeds at both ends of a connection in the element's text. The base class calls
 * RefreshElement each frame; it reads both speeds and rebuilds the text through SpeedText when
 * either differs from the pair last shown.
 */
#include "ui/editor/ConnectionValuesExtendElement.h"

#include <utility>

#include <fmt/format.h>

#include "engine/widgets/Text.h"
#include "simulation/ConnectionValues.h"
#include "simulation/MapConnection.h"
#include "simulation/MapNode.h"

namespace {

// A missing second node takes the first speed, so SpeedText shows one value; a missing first node
// counts as 0.
std::pair<float, float> ConnectionValuesEndSpeeds(const MapConnection& connection) {
    const MapNode* first = connection.FirstNodeReference();
    const MapNode* second = connection.SecondNodeReference();
    const ConnectionValues& values = connection.Values();
    const float firstSpeed = first != nullptr ? values.GetSpeed(first->ParentId()) : 0.0f;
    const float secondSpeed = second != nullptr ? values.GetSpeed(second->ParentId()) : firstSpeed;
    return {firstSpeed, secondSpeed};
}

}  // namespace

std::string ConnectionValuesExtendElement::SpeedText(const MapConnection& connection) {
    const auto [firstSpeed, secondSpeed] = ConnectionValuesEndSpeeds(connection);
    if (firstSpeed == secondSpeed) return fmt::format("{:.1f}", firstSpeed);
    return fmt::format("{:.1f} | {:.1f}", firstSpeed, secondSpeed);
}

void ConnectionValuesExtendElement::RefreshElement() {
    // Returning before the shown speeds are stored lets a text assigned later still be filled on
    // the next refresh.
    if (infoText == nullptr || CurrentConnection() == nullptr) return;
    const auto [firstSpeed, secondSpeed] = ConnectionValuesEndSpeeds(*CurrentConnection());
    if (firstSpeed == shownFirstSpeed && secondSpeed == shownSecondSpeed) return;
    shownFirstSpeed = firstSpeed;
    shownSecondSpeed = secondSpeed;
    infoText->SetText(fmt::format(fmt::runtime(kInfoPattern), SpeedText(*CurrentConnection())));
}
