#pragma once

#include "ui/framework/UIView.h"

// The start-up scene's view; the splash it shows is drawn by the window build.
class PreloaderSceneView : public UIView {};
