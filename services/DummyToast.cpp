/*
 * Writes the message to the debug log, below the fixed kCantToastText line.
 */
#include "services/DummyToast.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"

void DummyToast::ShowToast(const std::string& message) {
    engine::Debug::Log(fmt::format("{0}\n msg: [{1}]", kCantToastText, message));
}
