/*
 * Makes parents by id, giving the neutral and player ones their palette colours through one shared
 * helper. A parent made for an arbitrary id or for the next free id skips the palette.
 */
#include "simulation/ParentsFactory.h"

#include <algorithm>

#include "common/Constants.h"
#include "engine/core/Debug.h"
#include "simulation/ParentsContentSettings.h"

std::unique_ptr<NodeParent> ParentsFactory::GetNeutralParent() {
    return GetColoredParent(Constants::NODE_NEUTRAL_PARENT_ID, true);
}

std::unique_ptr<NodeParent> ParentsFactory::GetPlayerParent() {
    return GetColoredParent(Constants::NODE_PLAYER_PARENT_ID, false);
}

std::unique_ptr<NodeParent> ParentsFactory::GetNewParent(int id) { return std::make_unique<NodeParent>(id); }

std::unique_ptr<NodeParent> ParentsFactory::GetNewParent(const IdIndexedList<NodeParent>& currentParents) {
    // The maximum below starts from the first element, so an empty list is logged and answered
    // with a neutral-id parent instead.
    if (currentParents.Empty()) {
        engine::Debug::LogError("ParentsFactory.GetNewParent: the list of parents is empty");
        return GetNewParent(Constants::NODE_NEUTRAL_PARENT_ID);
    }
    int largest = currentParents[0].ID();
    for (const auto& parent : currentParents) largest = std::max(largest, parent->ID());
    // Gaps are not filled: ids 3, 7 and 5 give 8.
    return GetNewParent(largest + 1);
}

std::vector<std::unique_ptr<NodeParent>> ParentsFactory::GetDefaultParentsCollection() {
    std::vector<std::unique_ptr<NodeParent>> parents;
    parents.push_back(GetNeutralParent());
    // The player follows the neutral parent, and callers adding them in turn keep that order.
    parents.push_back(GetPlayerParent());
    return parents;
}

std::unique_ptr<NodeParent> ParentsFactory::GetColoredParent(int id, bool neutral) {
    auto parent = std::make_unique<NodeParent>(id);
    const ParentsContentSettings& content = ParentsContentSettings::Instance();
    const ParentsContentSettings::ParentColorValue* color =
        neutral ? content.GetNeutralParentColor() : content.GetPlayerParentColor();
    // Without a palette entry the parent keeps the settings it was constructed with.
    if (color != nullptr) {
        parent->Settings() = ParentSettings(color->ParentColor(), color->FontColor(), color->ShieldsColor());
    }
    return parent;
}
