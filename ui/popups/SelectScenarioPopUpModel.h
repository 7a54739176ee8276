#pragma once

#include "ui/popups/PopUpModel.h"

// The scenario list's state: the catalogue itself, read when the view fills the list.
class SelectScenarioPopUpModel : public PopUpModel {};
