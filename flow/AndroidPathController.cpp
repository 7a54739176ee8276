/*
 * Places the save folder inside the engine's persistent data folder.
 */
#include "flow/AndroidPathController.h"

#include "engine/files/Folders.h"

std::string AndroidPathController::GetDataPath() {
    return (engine::Folders::PersistentDataPath() / SAVE_FOLDER).string();
}
