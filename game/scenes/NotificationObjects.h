#pragma once
// The reminder room as scene content: the run-long object carrying Notifications.
namespace yapboz {

inline constexpr const char* kNotificationsObject = "notifications";

// Creates it in the scene being built; the language manager must already be there.
void CreateRunLongNotificationObjects();

}  // namespace yapboz
