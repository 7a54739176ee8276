#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/SubscriptionList.h"

namespace engine {
class Object;
struct KeyPress;
}  // namespace engine
class SizeButton;

// The battle's recentre control: a button in the HUD's top left corner and the keys C and Home
// put the map back as the battle began (its centre, at the default zoom). Keys do nothing
// while a dialog is on screen, nor with Ctrl or Alt held.
class RecentreButtonController : public engine::Behaviour {
public:
    static constexpr std::string_view kTemplateName = "RecentreButton";

    SizeButton* button = nullptr;

    void Recentre();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnKeyDown(const engine::KeyPress& key);

    bool attached = false;
    engine::SubscriptionList subscriptions;
};
