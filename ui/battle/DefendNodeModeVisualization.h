#pragma once

#include "ui/battle/DefaultNodeModeVisualization.h"

// The defend mode's drawing: the mode badge of every mode, with a light barrier around the node
// that its template adds.
class DefendNodeModeVisualization : public DefaultNodeModeVisualization {};
