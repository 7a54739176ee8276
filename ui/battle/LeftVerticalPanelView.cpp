/*
 * Leaves the view's start-up to the toggle group, which holds the selection.
 */
#include "ui/battle/LeftVerticalPanelView.h"

void LeftVerticalPanelView::Initialize() { group.InitializeSelection(); }
