#pragma once

#include <string>
#include <string_view>

#include "ui/editor/ConnectionExtendElementBase.h"

namespace engine {
class Text;
}

// The values variant: the speed of the packets of each end's side on this connection.
class ConnectionValuesExtendElement : public ConnectionExtendElementBase {
public:
    static constexpr std::string_view kInfoPattern = "SPEED \n {0})";

    engine::Text* infoText = nullptr;

    // The speeds of the two ends' sides, one value when they agree ("5.0", "5.0 | 7.5").
    static std::string SpeedText(const MapConnection& connection);

protected:
    void RefreshElement() override;

private:
    // The speeds shown, so that a frame formats the text only when they changed.
    float shownFirstSpeed = -1.0f;
    float shownSecondSpeed = -1.0f;
};
