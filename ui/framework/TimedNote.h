#pragma once

#include <string>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "ui/framework/UIComponentBase.h"

namespace engine {
class Text;
}

// A short line that tells the player something for a moment: Show() writes the text of a key
// in the current language, shows the line and hides it again after `shownS` seconds. It sits
// on an object that stays active (a pop-up's root), so the wait is not stopped by the line
// hiding itself.
class TimedNote : public UIComponentBase {
public:
    engine::Text* text = nullptr;
    float shownS = 2.5f;

    void Show(const std::string& key);
    void Hide();
    bool IsShown() const;

protected:
    void OnDisable() override;

private:
    engine::Routine HideLater();

    engine::RoutineHandle hideRoutine_;
};
