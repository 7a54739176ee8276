#pragma once

#include "ui/PopUpModel.h"

// The scenario list's state: the catalogue itself, read when the view fills the list.
class SelectScenarioPopUpModel : public PopUpModel {};
