/*
 * Gives the toggle group its starting selection when the view is initialized.
 */
#include "ui/LeftVerticalPanelView.h"

void LeftVerticalPanelView::Initialize() { group.InitializeSelection(); }
