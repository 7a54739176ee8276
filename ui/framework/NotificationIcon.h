#pragma once

#include "ui/framework/UIComponentBase.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

// A small counter badge on a menu icon: hidden at 0, else showing how many new things wait.
// The component sits on an object that stays shown (the icon); `badge` is the part shown and
// hidden (its own object when none is set).
class NotificationIcon : public UIComponentBase {
public:
    engine::Object* badge = nullptr;
    engine::Text* notificationCounterText = nullptr;
    int NotificationCounter = 0;

    void RegisterNotification();
    void ResetNotification();
    // Shows `count` at once (0 hides the badge).
    void SetNotifications(int count);
};
