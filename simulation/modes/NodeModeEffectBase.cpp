/*
 * Supplies the do-nothing defaults of a mode effect and the two ways one comes into being. Read
 * builds a template from content by asking Create for the named class, fills the shared fields and
 * then lets the class read its own; such a template keeps id -1. Copy turns a template into an
 * effect for one node, with CopyBaseInto carrying over the shared fields and drawing a new id. A
 * subclass that overrides Copy has to call CopyBaseInto itself and add its own fields.
 */
#include "simulation/modes/NodeModeEffectBase.h"

#include <fmt/format.h>

#include "common/NodeModeType.h"
#include "engine/core/Random.h"
#include "engine/files/SettingsReader.h"
#include "simulation/MapManager.h"
#include "simulation/MapNode.h"
#include "simulation/NodeContentSettings.h"
#include "simulation/modes/NodeAttackModeEffect.h"
#include "simulation/modes/NodeParasiteModeEffect.h"
#include "simulation/modes/NodeSecondChanceModeEffect.h"
#include "simulation/modes/NodeSlowModeEffect.h"
#include "simulation/modes/NodeSpeedModeEffect.h"
#include "simulation/modes/NodeSuicideModeEffect.h"

NodeModeEffectBase::NodeModeEffectBase() : debugName(NO_DEBUG_NAME) {}

// Makes a plain base object whatever the dynamic type, so a subclass without its own override
// would lose its behaviour when copied.
std::unique_ptr<NodeModeEffectBase> NodeModeEffectBase::Copy() const {
    auto copy = std::make_unique<NodeModeEffectBase>();
    CopyBaseInto(*copy);
    return copy;
}

void NodeModeEffectBase::Apply(MapNode&) {}

void NodeModeEffectBase::Restore(MapNode& target) { Apply(target); }

void NodeModeEffectBase::Revert(MapNode&) {}

// Reverting first takes back what the earlier Apply added under this id; applying alone would
// stack a second contribution on top of it.
void NodeModeEffectBase::Refresh(MapNode& target) {
    Revert(target);
    Apply(target);
}

bool NodeModeEffectBase::CheckTakeoverPossible(MapNode&) { return true; }

void NodeModeEffectBase::SetNormalProfileToNode(MapNode& target) {
    target.SetNodeModeProfile(MapManager::GetNodeContentSettings().GetNodeProfileByModeType(NodeModeType::NORMAL));
}

namespace {

// Mode modifiers are known by their effect's id and perk modifiers by their parent's, which are
// small numbers: an effect never takes one of those.
constexpr int kSmallestEffectId = 1024;

// Draws until the id lies outside -1 to 1023: -1 marks a template and the rest could match a
// parent's id. So 1023 is drawn again, while 1024 and -2 are both accepted. Without a map the ids
// come from the default random generator.
int NewEffectId() {
    MapManager* map = MapManager::Instance();
    while (true) {
        const int id = map != nullptr ? map->NextId() : engine::Random::Default().NewId();
        if (id < -1 || id >= kSmallestEffectId) return id;
    }
}

}  // namespace

void NodeModeEffectBase::CopyBaseInto(NodeModeEffectBase& copy) const {
    copy.debugName = debugName;
    copy.percentFactor = percentFactor;
    copy.id = NewEffectId();
}

void NodeModeEffectBase::ReadOwnFields(engine::SettingsReader&) {}

// The class names differ, so at most one test matches; with no match the result stays null, which
// Read relies on to detect an unknown type.
std::unique_ptr<NodeModeEffectBase> NodeModeEffectBase::Create(std::string_view typeName) {
    std::unique_ptr<NodeModeEffectBase> effect;
    if (typeName == TYPE_NAME) effect = std::make_unique<NodeModeEffectBase>();
    if (typeName == NodeAttackModeEffect::TYPE_NAME) effect = std::make_unique<NodeAttackModeEffect>();
    if (typeName == NodeParasiteModeEffect::TYPE_NAME) effect = std::make_unique<NodeParasiteModeEffect>();
    if (typeName == NodeSecondChanceModeEffect::TYPE_NAME) effect = std::make_unique<NodeSecondChanceModeEffect>();
    if (typeName == NodeSlowModeEffect::TYPE_NAME) effect = std::make_unique<NodeSlowModeEffect>();
    if (typeName == NodeSpeedModeEffect::TYPE_NAME) effect = std::make_unique<NodeSpeedModeEffect>();
    if (typeName == NodeSuicideModeEffect::TYPE_NAME) effect = std::make_unique<NodeSuicideModeEffect>();
    return effect;
}

std::unique_ptr<NodeModeEffectBase> NodeModeEffectBase::Read(engine::SettingsReader& reader) {
    const std::string type = reader.Get<std::string>("type", std::string(TYPE_NAME));
    std::unique_ptr<NodeModeEffectBase> effect = Create(type);
    if (!effect) {
        engine::SettingsReader::Warn(reader.Source(),
                                     fmt::format("field \"type\" names no effect class: \"{}\"; no effect", type));
        effect = std::make_unique<NodeModeEffectBase>();
    }
    effect->debugName = reader.Get<std::string>("debugName", effect->debugName);
    effect->percentFactor = reader.Get("percentFactor", 0.0f, -1000.0f, 1000.0f);
    effect->ReadOwnFields(reader);
    // Comes after ReadOwnFields so that the subclass's fields have been asked for before leftovers
    // are reported.
    reader.ReportUnknownFields();
    return effect;
}
