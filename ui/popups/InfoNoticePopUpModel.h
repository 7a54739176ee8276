#pragma once

#include "ui/popups/PopUpModel.h"

// A notice's state: nothing of its own.
class InfoNoticePopUpModel : public PopUpModel {};
