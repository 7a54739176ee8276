#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class SettingsReader;
}

class MapNode;

// What a node's mode does while the node is in it: mods on the node, its neighbours or its
// connections, or a say in whether an arriving packet can take the node. The base does
// nothing. Profiles hold a template effect (id -1); every node entering the mode gets its own
// copy with a fresh id, the source id of every mod that copy adds.
class NodeModeEffectBase {
public:
    static constexpr std::string_view TYPE_NAME = "NodeModeEffectBase";
    static constexpr std::string_view NO_DEBUG_NAME = "NONE";

    NodeModeEffectBase();
    virtual ~NodeModeEffectBase() = default;
    NodeModeEffectBase(const NodeModeEffectBase&) = delete;
    NodeModeEffectBase& operator=(const NodeModeEffectBase&) = delete;

    virtual std::unique_ptr<NodeModeEffectBase> Copy() const;
    virtual void Apply(MapNode& target);
    // Puts the effect of a node rebuilt from a save back in place, once its connections and
    // neighbours are there; the same as Apply unless a mode says otherwise.
    virtual void Restore(MapNode& target);
    virtual void Revert(MapNode& target);
    virtual void Refresh(MapNode& target);
    virtual bool CheckTakeoverPossible(MapNode& target);
    void SetNormalProfileToNode(MapNode& target);

    // The class name, written as the "type" of the effect in content.
    virtual std::string_view TypeName() const { return TYPE_NAME; }

    const std::string& DebugName() const { return debugName; }
    void SetDebugName(std::string name) { debugName = std::move(name); }
    int Id() const { return id; }
    float PercentFactor() const { return percentFactor; }
    void SetPercentFactor(float value) { percentFactor = value; }

    // A template effect from content: the class named by "type" (the base when the field is
    // missing; an unknown class is reported and read as the base), "percentFactor" and the
    // class's own fields.
    static std::unique_ptr<NodeModeEffectBase> Read(engine::SettingsReader& reader);
    // A fresh template of the named class, or none for an unknown name.
    static std::unique_ptr<NodeModeEffectBase> Create(std::string_view typeName);

protected:
    // Sets up a copy: same debug name and strength, a fresh id.
    void CopyBaseInto(NodeModeEffectBase& copy) const;
    virtual void ReadOwnFields(engine::SettingsReader& reader);

private:
    std::string debugName;
    int id = -1;
    float percentFactor = 0.0f;
};
