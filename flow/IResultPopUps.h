#pragma once

class PopUpController;

// The result pop-ups as the end of a scenario needs them; the pop-up manager implements it and
// the game events manager finds it among the live objects. The manager's own entry points
// return their concrete controllers (a covariant override of these).
class IResultPopUps {
public:
    virtual ~IResultPopUps() = default;

    virtual PopUpController* ShowWinPopUp(float lvlTimeMs) = 0;
    virtual PopUpController* ShowLosePopUp(float lvlTimeMs) = 0;
};
