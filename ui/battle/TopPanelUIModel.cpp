/*
 * Keeps the TimeManager found at Initialize and reads the shown milliseconds from it.
 */
#include "ui/battle/TopPanelUIModel.h"

#include "flow/TimeManager.h"

float TopPanelUIModel::CurrentMilisecondsCounter() const {
    return time != nullptr ? time->CurrentMilisecondsCounter() : 0.0f;
}

void TopPanelUIModel::Initialize() { time = TimeManager::Instance(); }
