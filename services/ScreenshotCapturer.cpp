/*
 * Listens for the key while the component is enabled and hands the desktop services a path with a
 * new random code, so that pictures do not overwrite one another. The subscription made in
 * OnEnable is released in OnDisable.
 */
#include "services/ScreenshotCapturer.h"

#include <array>
#include <random>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/IDesktopServices.h"
#include "engine/files/Folders.h"

std::string ScreenshotCapturer::NewCode() {
    static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::random_device device;
    std::array<unsigned char, 18> bytes{};
    for (std::size_t i = 0; i < 16; ++i) bytes[i] = static_cast<unsigned char>(device() & 0xFFu);
    std::string encoded;
    // 16 bytes: five whole groups of three, then one byte that Base64 pads with "==".
    for (std::size_t i = 0; i < 15; i += 3) {
        // Three bytes become 24 bits, read as four 6-bit indexes: 1, 2, 3 give 0x010203, the
        // indexes 0, 16, 8, 3 and the text "AQID".
        const unsigned group = (bytes[i] << 16u) | (bytes[i + 1] << 8u) | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) encoded.push_back(kAlphabet[(group >> shift) & 0x3Fu]);
    }
    // The last byte yields two symbols, its lower two bits filled up with zeros: 0xFF gives
    // indexes 63 and 48, "/" and "w".
    const unsigned last = bytes[15] << 16u;
    encoded.push_back(kAlphabet[(last >> 18u) & 0x3Fu]);
    encoded.push_back(kAlphabet[(last >> 12u) & 0x3Fu]);
    std::string code;
    for (char c : encoded) {
        // A "/" would act as a folder separator in the file name. Dropping symbols makes the
        // length vary, at most 22.
        if (c != '/' && c != '+' && c != '=') code.push_back(c);
    }
    return code;
}

bool ScreenshotCapturer::Capture() {
    engine::IDesktopServices* desktop = GetEngine().DesktopServices();
    if (desktop == nullptr) {
        engine::Debug::LogWarning("Screenshot: there is no window to take it from.");
        return false;
    }
    const std::filesystem::path file =
        engine::Folders::PersistentDataPath() / fmt::format("{0}_{1}.png", fileName, NewCode());
    desktop->CaptureScreen(file, screenshotScale);
    return true;
}

void ScreenshotCapturer::OnEnable() {
    GetEngine().GetInput().OnKeyDown.Subscribe<&ScreenshotCapturer::HandleKeyDown>(this);
}

void ScreenshotCapturer::OnDisable() {
    GetEngine().GetInput().OnKeyDown.Unsubscribe<&ScreenshotCapturer::HandleKeyDown>(this);
}

void ScreenshotCapturer::HandleKeyDown(const engine::KeyPress& key) {
    // Alt and Ctrl combinations are left alone; Shift is not checked.
    if (key.key == engine::KeyCode::F11 && !key.alt && !key.ctrl) Capture();
}
