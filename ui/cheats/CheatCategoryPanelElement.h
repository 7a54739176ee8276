#pragma once

#include <functional>
#include <vector>

#include "devtools/CheatInfo.h"
#include "engine/core/Behaviour.h"

class ButtonBase;
class CheatElementController;
namespace engine {
class Text;
}

// One category of the menu: a header that opens and closes its list of cheats. The list starts
// closed, except for "Other".
class CheatCategoryPanelElement : public engine::Behaviour {
public:
    static constexpr float kHeaderHeight = 60.0f;

    ButtonBase* headerButton = nullptr;
    engine::Text* nameText = nullptr;
    std::vector<CheatElementController*> elements;
    // Told when the list opens or closes, so the menu can place its rows again.
    std::function<void()> onToggled = [] {};

    void Initialize(const CheatCategory& category);
    bool IsOpen() const { return isOpen; }
    void SetOpen(bool open);
    void Toggle() { SetOpen(!isOpen); }
    const CheatCategory* Category() const { return category; }

protected:
    void OnDestroy() override;

private:
    void ShowName();

    const CheatCategory* category = nullptr;
    bool isOpen = false;
    bool subscribed = false;
};
