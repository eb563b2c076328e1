/*
 * Turns a language's notification file into a list of title and text pairs. Load builds the
 * resource path and passes the text to Deserialize, which checks the root and collects the entries
 * through ReadEntry and ElementText. Bad files end in an exception, while unknown elements are
 * skipped.
 */
#include "game/notifications/XmlSerilestirici.h"

#include <stdexcept>

#include "engine/io/Resources.h"

namespace yapboz {
using namespace engine;

namespace {

// The element's own text (its text and CDATA children); nested markup adds nothing.
std::string ElementText(const XmlNode& element) {
    std::string text;
    // Only direct children count: "Good", a nested element holding "x", then "bye" gives
    // "Goodbye".
    for (const XmlNode& child : element.children())
        if (child.kind() == XmlNodeKind::Text || child.kind() == XmlNodeKind::CData) text += child.value();
    return text;
}

XmlSerilestirici::Notification ReadEntry(const XmlNode& entry) {
    // A missing field stays an empty string, and the entry still takes its place in the list.
    XmlSerilestirici::Notification n;
    for (const XmlNode& field : entry.children()) {
        if (field.kind() != XmlNodeKind::Element) continue;
        // A repeated field is read again, the later one counting, as a property set twice.
        if (field.name() == "Title") n.Title = ElementText(field);
        else if (field.name() == "Text") n.Text = ElementText(field);
    }
    return n;
}

}  // namespace

XmlSerilestirici::NotificationXml XmlSerilestirici::Deserialize(const std::string& text) {
    XmlDocument doc;
    std::string error;
    if (!doc.Load(text, error)) throw std::runtime_error("notification file is not well-formed XML: " + error);
    XmlNode root = doc.root();
    if (root.name() != "NotificationXml")
        throw std::runtime_error("notification file has root <" + root.name() + ">, not <NotificationXml>");
    NotificationXml result;
    // Entries keep document order, also across several "Notifications" blocks, and callers pick
    // them by index, so reordering the file changes which text is sent.
    for (const XmlNode& list : root.children()) {
        if (list.kind() != XmlNodeKind::Element || list.name() != "Notifications") continue;
        for (const XmlNode& entry : list.children())
            if (entry.kind() == XmlNodeKind::Element && entry.name() == "Notification")
                result.notification_list.push_back(ReadEntry(entry));
    }
    return result;
}

XmlSerilestirici::NotificationXml XmlSerilestirici::Load(const std::string& languageCode) {
    // A language code "tr" gives "Notifications/tr_notifications".
    const std::string path = "Notifications/" + languageCode + "_notifications";
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) throw std::runtime_error("no notification file at " + path);
    return Deserialize(*text);
}

}  // namespace yapboz
