/*
 * Copies only the body, then picks the notice by the result. Without an engine or desktop services
 * nothing is copied and the failure notice is shown, so the player still gets an answer.
 */
#include "services/ClipboardShare.h"

#include "common/CommonExtensions.h"
#include "engine/core/Engine.h"
#include "engine/core/IDesktopServices.h"
#include "services/AndroidUtils.h"

void ClipboardShare::Share(const std::string& header, const std::string& subject, const std::string& body) {
    static_cast<void>(header);
    static_cast<void>(subject);
    const engine::Engine* engine = engine::Engine::Current();
    engine::IDesktopServices* desktop = engine != nullptr ? engine->DesktopServices() : nullptr;
    const bool copied = desktop != nullptr && desktop->SetClipboardText(body);
    AndroidUtils::ShowToast(CommonExtensions::Localize(copied ? kCopiedKey : kNotCopiedKey));
}
