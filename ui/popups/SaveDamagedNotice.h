#pragma once

#include <cstddef>
#include <string>

#include "common/SceneLabel.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Subscription.h"

class GameManager;

// Tells the player, in the main menu, that a saved file could not be read and the game started
// fresh, and where the damaged copy was kept. Each damaged file is told once; a file whose
// backup was loaded in its place lost nothing worth a notice.
class SaveDamagedNotice : public engine::Behaviour {
public:
    static constexpr const char* kTitleKey = "GUI_SAVE_DAMAGED_TITLE";
    static constexpr const char* kInfoKey = "GUI_SAVE_DAMAGED_INFO";

    // The notice's template.
    std::string noticePopUp;

    // Shows the notice when there is news; true when it was shown.
    bool ShowIfNeeded();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnSceneLabelChanged(SceneLabel label);

    engine::Subscription OnSceneLabelChanged_;
    std::size_t told_ = 0;
};
