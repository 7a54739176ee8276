#pragma once

#include "ui/NodeModeVisualizationBase.h"

// The defend mode's drawing: its look is all in its template.
class DefendNodeModeVisualization : public NodeModeVisualizationBase {};
