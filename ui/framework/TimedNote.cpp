#include "ui/framework/TimedNote.h"

#include "common/CommonExtensions.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/widgets/Text.h"

void TimedNote::Show(const std::string& key) {
    if (text == nullptr) return;
    text->SetText(CommonExtensions::Localize(key));
    text->GetObject().SetActive(true);
    if (hideRoutine_.IsValid()) GetEngine().GetScheduler().Kill(hideRoutine_);
    hideRoutine_ = StartRoutine(HideLater());
}

void TimedNote::Hide() {
    if (hideRoutine_.IsValid()) GetEngine().GetScheduler().Kill(hideRoutine_);
    hideRoutine_ = {};
    if (text != nullptr) text->GetObject().SetActive(false);
}

bool TimedNote::IsShown() const { return text != nullptr && text->GetObject().ActiveSelf(); }

void TimedNote::OnDisable() {
    UIComponentBase::OnDisable();
    Hide();
}

engine::Routine TimedNote::HideLater() {
    co_await engine::WaitSeconds(shownS);
    hideRoutine_ = {};
    if (text != nullptr) text->GetObject().SetActive(false);
}
