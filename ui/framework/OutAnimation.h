#pragma once

#include "ui/framework/UIAnimation.h"

// Played when a panel or pop-up closes; its completion handler destroys the closed object.
class OutAnimation : public UIAnimation {};
