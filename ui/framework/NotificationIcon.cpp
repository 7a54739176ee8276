#include "ui/framework/NotificationIcon.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/widgets/Text.h"

void NotificationIcon::RegisterNotification() { SetNotifications(NotificationCounter + 1); }

void NotificationIcon::ResetNotification() { SetNotifications(0); }

void NotificationIcon::SetNotifications(int count) {
    NotificationCounter = count > 0 ? count : 0;
    if (notificationCounterText != nullptr) notificationCounterText->SetText(std::to_string(NotificationCounter));
    (badge != nullptr ? *badge : GetObject()).SetActive(NotificationCounter > 0);
}
