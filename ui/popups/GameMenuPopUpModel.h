#pragma once

#include "ui/popups/PopUpModel.h"

// The in-battle menu's state: nothing of its own; the template sets it to pause the clock.
class GameMenuPopUpModel : public PopUpModel {};
