#pragma once

#include <functional>

class MapConnection;

// An element placed on a connection's drawing (the values button of the editor's edit mode, the
// cheats' values panel): shown for one connection, with what a press on it does.
class IConnectionExtendElement {
public:
    virtual ~IConnectionExtendElement() = default;

    virtual void Initialize(MapConnection& connection, std::function<void(MapConnection&)> onButtonClicked) = 0;
};
