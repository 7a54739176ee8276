#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "scenarios/editor/IConnectionExtendElement.h"

class ButtonBase;
class MapConnection;
namespace engine {
class RectTransform;
}

// A button kept on the middle of one connection's line, as the camera sees it: the editor puts
// one on every connection in its edit and remove modes, the cheats their values panel. A press
// hands the connection to OnButtonClickedHandler.
class ConnectionExtendElementBase : public engine::Behaviour, public IConnectionExtendElement {
public:
    ButtonBase* button = nullptr;
    // The rectangle that follows the line's middle.
    engine::RectTransform* follower = nullptr;

    MapConnection* CurrentConnection() const { return currentConnection; }
    std::function<void(MapConnection&)> OnButtonClickedHandler = [](MapConnection&) {};

    void Initialize(MapConnection& connection, std::function<void(MapConnection&)> onButtonClicked) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Shows what this element tells of its connection.
    virtual void RefreshElement() {}

private:
    void PlaceOnConnection();

    MapConnection* currentConnection = nullptr;
    bool clickSubscribed = false;
};
