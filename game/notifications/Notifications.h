#pragma once
// Reminder notifications, on Android only: at every start the reminder of the previous start is
// cancelled and a new one set for three days later at 17:00; after the last evening of a
// four-week series a new series of twelve evenings (Mondays, Wednesdays, Saturdays at 19:00) is
// scheduled. Texts come from the current language's notification file.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Application.h"
#include "game/notifications/XmlSerilestirici.h"

namespace yapboz {

class Notifications : public engine::Component {
public:
    using CreateChannel = std::function<std::string()>;

    static inline const char* kGirmemeKey = "girmeme_bildirim_id";
    static inline const char* kSonDtKey = "son_dt";
    static inline const char* kBuyukIcon = "buyuk_icon";
    // The earliest date and time, stored when "son_dt" is missing so that the first start
    // schedules a series.
    static inline const char* kEarliest = "0001-01-01T00:00:00";

    std::optional<int> girmeme_bildirim_id;
    static inline const std::string channel_id = "tarvel_games_chanel_yapboz";
    XmlSerilestirici::NotificationXml notifications;
    static inline engine::Ref<Notifications> instance;

    // Registers the game's channel and returns its identifier.
    static std::string CreateNotificationChannel();
    static void SendNotification(const std::string& title, const std::string& text, const engine::DateTime& fireTime,
                                 const CreateChannel& createChannelAct);
    // The same, keeping the identifier in "girmeme_bildirim_id".
    static void SendNotificationGirmeme(const std::string& title, const std::string& text,
                                        const engine::DateTime& fireTime, const CreateChannel& createChannelAct);

    void Awake() override;
    void Start() override;

    static void ResetForNewRun() { instance.reset(); }

private:
    void OtuzGunlukBildirim();
    engine::Routine BildirimGonder(int notificationsNo, engine::DateTime fireTime);
    engine::Routine BildirimGonderGirmeme(int notificationsNo, engine::DateTime fireTime);
    // Loads the texts and, a frame later, the entry to send (entry 0 past the end of the list);
    // empty when the list has no entry.
    const XmlSerilestirici::Notification* Entry(int notificationsNo) const;
};

}  // namespace yapboz
