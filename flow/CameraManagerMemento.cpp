/*
 * Saving takes nothing from the manager, so the memento stays empty.
 */
#include "flow/CameraManagerMemento.h"

void CameraManagerMemento::CreateMemento(IManager& sourceManager) { static_cast<void>(sourceManager); }
