#pragma once

#include <array>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

class ConnectionCharge;
class ParentSettings;

// How one packet is drawn: a disc in the sender's main colour at the packet's place, its
// charge ("99+" above 99) in the sender's font colour, and the attack icon when it carries an
// attack bonus. Worked out from the packet itself each time a frame is drawn, so the battle
// never moves a drawing per packet.
struct ConnectionChargeVisualization {
    static constexpr std::string_view OVERFLOW_CHARGE_INFO = "99+";
    static constexpr int OVERFLOW_CHARGE_VALUE = 99;

    engine::Vector2 position;
    engine::Color mainColor;
    engine::Color fontColor;
    bool attackModeIcon = false;
    int senderParentId = -1;

    // The look of the packet; colours from the sender's settings when there are any.
    static ConnectionChargeVisualization Of(const ConnectionCharge& charge, const ParentSettings* senderSettings);

    std::string_view ChargeValueText() const { return {chargeValueText.data(), chargeValueLength}; }
    void SetChargeValueText(int value);

private:
    std::array<char, 12> chargeValueText{};
    std::size_t chargeValueLength = 0;
};
