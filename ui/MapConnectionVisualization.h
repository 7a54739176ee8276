#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
class LineRenderer;
}
class ConnectionChargeVisualization;
class ConnectionMaterial;
class MapConnection;
class MapNode;

// A connection's drawing: the line between its two nodes in the owner's colour (or the
// neutral one when the ends differ), a second line over it for special connections, and the
// packets' drawings under it. Parts are the children "Line" and "SpecialLine".
class MapConnectionVisualization : public engine::Behaviour {
public:
    static constexpr const char* DEFAULT_CHARGE_TEMPLATE = "ConnectionChargeVisualization";

    void Initialize(MapConnection& connection);
    void SetFirstPosition(engine::Vector3 position);
    void SetSecondPosition(engine::Vector2 position);
    void SetPositions(engine::Vector3 first, engine::Vector2 second);
    void RefreshVisualization(const MapNode* firstNode, const MapNode* secondNode);
    void RefreshSpecialConnection(bool isSpecial);
    ConnectionChargeVisualization* GetChargeVisualization();

    engine::LineRenderer* ConnectionLine() const { return connectionLine; }
    engine::LineRenderer* SpecialConnectionRenderer() const { return specialConnectionRenderer; }
    ConnectionMaterial* CurrentMaterial() const { return currentMaterial; }
    const std::string& ChargeVisualizationPrefab() const { return chargeVisualizationPrefab; }
    void SetChargeVisualizationPrefab(std::string name) { chargeVisualizationPrefab = std::move(name); }

protected:
    void Awake() override;

private:
    engine::LineRenderer* connectionLine = nullptr;
    engine::LineRenderer* specialConnectionRenderer = nullptr;
    ConnectionMaterial* currentMaterial = nullptr;
    std::string chargeVisualizationPrefab = DEFAULT_CHARGE_TEMPLATE;
};
