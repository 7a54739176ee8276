/*
 * Writes the share request to the debug log behind kCantShareText; nothing is sent anywhere.
 */
#include "services/DummyShare.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"

void DummyShare::Share(const std::string& header, const std::string& subject, const std::string& body) {
    engine::Debug::Log(
        fmt::format("{0}\n header: [{1}], subject: [{2}], body: [{3}]", kCantShareText, header, subject, body));
}
