#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "progression/TechnologyTreeManager.h"

namespace engine {
class Image;
class Object;
class RectTransform;
class Text;
}  // namespace engine
namespace TechnologyTree {
class UpgradeNode;
}

namespace UpgradesGUI {

// The tree screen's description of the upgrade pressed last: its icon, its localised name,
// one line per effect and a bottom line that tells its state. While an upgrade is held to be
// bought, a bar filling over BUY_UPGRADE_WAIT_TIME_S takes the bottom line's place. The box
// shows itself (its object) when it shows an upgrade.
class UpgradeInfoBox : public engine::Behaviour {
public:
    // A line of the effects takes this share of the font size in height.
    static constexpr float kLineSpacing = 1.35f;

    engine::Text* titleText = nullptr;
    engine::Text* detailedDescriptionText = nullptr;
    engine::Text* bottomInfoText = nullptr;
    // The area the effect lines are written in; the lines start at its top.
    engine::RectTransform* descriptionScroller = nullptr;
    engine::Image* icon = nullptr;
    // Filled from 0 to 1 while an upgrade is held.
    engine::Image* buyProgressSlider = nullptr;
    // What is shown in the bottom line's place while holding: the bar with its track.
    engine::Object* buyProgressRoot = nullptr;

    // The bottom line's colour tells the state at a glance.
    engine::Color lockedInfoColor;
    engine::Color unlockedInfoColor;
    engine::Color availableInfoColor;
    engine::Color ownedInfoColor;

    void ShowInfo(const TechnologyTree::UpgradeNode& upgrade, const std::string& iconSprite,
                  std::string_view bottomInfoKey, TechnologyTreeManager::UpgradeState state);
    // Stops a hold and hides the box.
    void Hide();

    // Stops an earlier hold and starts a new one at 0; when it has lasted BUY_UPGRADE_WAIT_TIME_S
    // the bottom line comes back and onFinished runs, once.
    void StartBuyHold(std::function<void()> onFinished);
    // Stops the hold, if any, and brings the bottom line back; nothing is bought.
    void StopBuyHold();
    bool IsHolding() const;
    float BuyProgress() const { return buyProgress_; }
    const TechnologyTree::UpgradeNode* ShownUpgrade() const { return shownUpgrade_; }

protected:
    void OnDisable() override;

private:
    engine::Routine BuyHoldRoutine(std::function<void()> onFinished);
    void SetProgress(float progress);
    void ShowBottomLine(bool shown);
    // Shrinks the effects' box to its lines from the top of the area.
    void FitDescription(const std::string& lines);

    const TechnologyTree::UpgradeNode* shownUpgrade_ = nullptr;
    engine::RoutineHandle holdRoutine_;
    float buyProgress_ = 0.0f;
    bool areaKnown_ = false;
    float areaTop_ = 0.0f;
    float areaHeight_ = 0.0f;
};

}  // namespace UpgradesGUI
