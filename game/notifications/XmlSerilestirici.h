#pragma once
// Reads a language's notification texts: "Notifications/" + code + "_notifications", an XML
// document whose root "NotificationXml" holds "Notifications" with one "Notification" per entry,
// each with a "Title" and a "Text". Names are compared exactly; other elements are ignored.
#include <string>
#include <vector>

#include "engine/io/Xml.h"

namespace yapboz {

class XmlSerilestirici {
public:
    struct Notification {
        std::string Title;
        std::string Text;
    };
    struct NotificationXml {
        std::vector<Notification> notification_list;
    };

    // Reads the file of that language code anew on every call. Throws std::runtime_error when
    // there is no such file, it is not well-formed XML, or its root is not "NotificationXml".
    static NotificationXml Load(const std::string& languageCode);
    // The same rules over a document's text.
    static NotificationXml Deserialize(const std::string& text);
};

}  // namespace yapboz
