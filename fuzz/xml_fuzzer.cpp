// A language file as the language manager reads it: parse, then build a dictionary from it.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Xml.h"
#include "game/language/Diller.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool muted = (engine::Log::MuteStderr(true), true);
    (void)muted;
    engine::XmlDocument doc;
    std::string error;
    if (!doc.Load(std::string(reinterpret_cast<const char*>(data), size), error)) return 0;
    for (const engine::XmlNode& n : doc.root().children()) (void)n.TextContent();
    yapboz::Sozluk dict;
    try {
        yapboz::Diller::XmlToDict(doc, dict);
    } catch (const std::exception&) {
        // A repeated key or a missing group: the reader's ordinary failures.
    }
    engine::Log::Clear();
    return 0;
}
