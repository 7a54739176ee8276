#pragma once

#include "ui/PopUpModel.h"

// A notice's state: nothing of its own.
class InfoNoticePopUpModel : public PopUpModel {};
