#include "game/language/Diller.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "game/common/SingleInstance.h"
#include "game/common/YapbozTur.h"

namespace yapboz {
using namespace engine;

namespace {
struct LanguageRow {
    Language language;
    const char* code;
    const char* device;  // the device language that picks it; none for Hindi
};
constexpr LanguageRow kLanguages[] = {
    {Language::Turkish, "tr", "Turkish"},     {Language::English, "en", "English"},
    {Language::Russian, "ru", "Russian"},     {Language::Arabic, "sa", "Arabic"},
    {Language::Hindi, "in", nullptr},         {Language::Chinese, "cn", "Chinese"},
    {Language::Portuguese, "pt", "Portuguese"}, {Language::Spanish, "es", "Spanish"},
    {Language::German, "de", "German"},       {Language::French, "fr", "French"},
};

// Comments and processing instructions are nodes too, so one inside the group is read as the
// entry it is rather than silently skipped. White space between elements is no node.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;

// The node's name as a document reader names nodes: the element name, or "#text" and the like.
std::string NodeName(const pugi::xml_node& node) {
    switch (node.type()) {
    case pugi::node_pcdata: return "#text";
    case pugi::node_cdata: return "#cdata-section";
    case pugi::node_comment: return "#comment";
    default: return node.name();
    }
}

void AppendText(const pugi::xml_node& node, std::string& out) {
    for (const pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) out += child.value();
        else if (child.type() == pugi::node_element) AppendText(child, out);
    }
}

// All text below the node in document order, markup removed.
std::string TextContent(const pugi::xml_node& node) {
    if (node.type() != pugi::node_element) return node.value();
    std::string text;
    AppendText(node, text);
    return text;
}

// Reads one language file into its document. A missing file leaves the document as it was; a
// file that does not parse leaves it empty.
void LoadDocument(DosyaAdi kind, pugi::xml_document& document, const char* message) {
    const std::string path = "DilDosyalari/" + Diller::language_code + Name(kind);
    auto bytes = Resources::LoadText(path);
    if (!bytes) {
        Log::Error(message + path + ": no such resource");
        return;
    }
    pugi::xml_parse_result parsed = document.load_buffer(bytes->data(), bytes->size(), kParseOptions);
    if (!parsed) {
        document.reset();
        Log::Error(message + path + ": " + parsed.description() + " at byte " + std::to_string(parsed.offset));
    }
}
}  // namespace

std::string Name(DosyaAdi kind) {
    switch (kind) {
    case DosyaAdi::_animals: return "_animals";
    case DosyaAdi::_ui: return "_ui";
    case DosyaAdi::_professions: return "_professions";
    case DosyaAdi::_fruits: return "_fruits";
    }
    return std::to_string(static_cast<int>(kind));
}

std::string LanguageCode(Language language) {
    for (const auto& row : kLanguages)
        if (row.language == language) return row.code;
    return "en";
}

Language LanguageForDevice(const std::string& systemLanguage) {
    for (const auto& row : kLanguages)
        if (row.device && systemLanguage == row.device) return row.language;
    return Language::English;
}

void Diller::ChooseLanguage() {
    if (Prefs::HasKey("dil")) {
        const std::string stored = Prefs::GetString("dil");
        Language chosen;
        if (ParseLanguage(stored, chosen)) {
            language = chosen;
            language_code = LanguageCode(chosen);
            return;
        }
        // A damaged or unknown value must not leave the game without texts for good: the device
        // language serves until the flag control stores a valid choice again.
        Log::Warning("dil: stored language \"" + stored + "\" is unknown; using the device language");
    }
    language = LanguageForDevice(Application::systemLanguage());
    language_code = LanguageCode(language);
}

void Diller::DilDosyasiAl() {
    ChooseLanguage();
    LoadDocument(DosyaAdi::_animals, language_doc_animal, "Animals Dil dosyası bulunamadı\n");
    LoadDocument(DosyaAdi::_professions, language_doc_professions, "Meslek Dil dosyası bulunamadı\n");
    LoadDocument(DosyaAdi::_fruits, language_doc_fruits, "Meyve Ve Sebze Dil dosyası bulunamadı\n");
    LoadDocument(DosyaAdi::_ui, language_doc_ui, "UI Dil dosyası bulunamadı\n");

    switch (YapbozTur::yapbozTuru) {
    case YapbozTurleri::Hayvanlar: XmlToDict(language_doc_animal, yapboz_dict); break;
    case YapbozTurleri::Meslekler: XmlToDict(language_doc_professions, yapboz_dict); break;
    case YapbozTurleri::MeyvelerVeSebzeler: XmlToDict(language_doc_fruits, yapboz_dict); break;
    default: break;  // the other categories have no figure names; the last ones stay
    }
    XmlToDict(language_doc_ui, ui_dict);
}

void Diller::XmlToDict(const pugi::xml_document& document, Sozluk& destination) {
    destination = Sozluk{};
    const pugi::xml_node root = document.document_element();
    if (!root) throw std::runtime_error("XmlToDict: the document has no root element");
    const pugi::xml_node group = root.first_child();
    if (!group) throw std::runtime_error("XmlToDict: the root element <" + std::string(root.name()) + "> is empty");
    for (const pugi::xml_node entry : group.children()) {
        std::string key = NodeName(entry);
        if (destination.count(key) > 0) throw std::runtime_error("XmlToDict: the key " + key + " appears twice");
        destination.emplace(std::move(key), TextContent(entry));
    }
}

EventHandle Diller::SubscribeDilCahnged(DilChangedHandler handler) {
    return DilCahnged.Subscribe([handler = std::move(handler)] {
        try {
            handler();
        } catch (...) {
            // One broken label must not keep the others from following the language.
        }
    });
}

void Diller::UnsubscribeDilCahnged(EventHandle handle) { DilCahnged.Unsubscribe(handle); }

void Diller::OnLanguageCahnged() { DilCahnged.Raise(); }

void Diller::Awake() {
    // A copy on its way out goes through the rest too: it rereads the files for the current
    // language and category, which leaves the dictionaries as they were.
    KeepSingleInstance(instance, this);
    DontDestroyOnLoad(&gameObject());
    if (delete_dil_pref) Prefs::DeleteKey("dil");
    if (!dilDosyasiAlindi) {
        DilDosyasiAl();
        dilDosyasiAlindi = true;
    }
}

void Diller::ResetForNewRun() {
    language_code.clear();
    language_doc_animal.reset();
    language_doc_professions.reset();
    language_doc_fruits.reset();
    language_doc_ui.reset();
    language = Language::Turkish;
    yapboz_dict.clear();
    ui_dict.clear();
    DilCahnged.Clear();
    instance.reset();
}

}  // namespace yapboz
