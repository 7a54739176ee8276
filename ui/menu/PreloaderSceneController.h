#pragma once

#include "ui/framework/UIController.h"

// The start-up scene's controller: its first frame initialises the preloader's model.
class PreloaderSceneController : public UIController {};
