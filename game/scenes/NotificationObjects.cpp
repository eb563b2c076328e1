/*
 * Creates one named object and puts the Notifications component on it, nothing else.
 */
#include "game/scenes/NotificationObjects.h"

#include "engine/core/Object.h"
#include "game/notifications/Notifications.h"

namespace yapboz {

void CreateRunLongNotificationObjects() {
    engine::Object::Create(kNotificationsObject)->AddComponent<Notifications>();
}

}  // namespace yapboz
