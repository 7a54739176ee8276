/*
 * Builds a packet's look by value from the packet and, when given, its sender's settings, and
 * writes the charge text into the look's own buffer. With null settings both colours keep their
 * initial value.
 */
#include "ui/battle/ConnectionChargeVisualization.h"

#include <charconv>
#include <cstring>

#include "simulation/ConnectionCharge.h"
#include "simulation/ParentSettings.h"

ConnectionChargeVisualization ConnectionChargeVisualization::Of(const ConnectionCharge& charge,
                                                                const ParentSettings* senderSettings) {
    ConnectionChargeVisualization look;
    look.position = charge.MapPosition();
    if (senderSettings != nullptr) {
        look.mainColor = senderSettings->MainColor();
        look.fontColor = senderSettings->FontColor();
    }
    look.attackModeIcon = charge.IsAttackMode();
    look.senderParentId = charge.SenderParentId();
    look.SetChargeValueText(charge.ChargeValue());
    return look;
}

void ConnectionChargeVisualization::SetChargeValueText(int value) {
    // 99 is written as it is with length 2; 100 becomes "99+" with length 3.
    if (value > OVERFLOW_CHARGE_VALUE) {
        std::memcpy(chargeValueText.data(), OVERFLOW_CHARGE_INFO.data(), OVERFLOW_CHARGE_INFO.size());
        chargeValueLength = OVERFLOW_CHARGE_INFO.size();
        return;
    }
    // to_chars writes no terminator, so the stored length alone bounds the text.
    const auto result = std::to_chars(chargeValueText.data(), chargeValueText.data() + chargeValueText.size(), value);
    chargeValueLength = static_cast<std::size_t>(result.ptr - chargeValueText.data());
}
