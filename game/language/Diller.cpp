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
    const char* device;  // the device language that picks it
};
constexpr LanguageRow kLanguages[] = {
    {Language::Turkish, "tr", "Turkish"},     {Language::English, "en", "English"},
    {Language::Russian, "ru", "Russian"},     {Language::Arabic, "sa", "Arabic"},
    {Language::Hindi, "in", "Hindi"},         {Language::Chinese, "cn", "Chinese"},
    {Language::Portuguese, "pt", "Portuguese"}, {Language::Spanish, "es", "Spanish"},
    {Language::German, "de", "German"},       {Language::French, "fr", "French"},
};

// Reads one language file into its document. A missing file leaves the document as it was; a
// file that does not parse leaves it empty.
// `message` says a file is missing; a file that is there but broken is named with what is wrong.
void LoadDocument(DosyaAdi kind, XmlDocument& document, const char* message, const char* what) {
    const std::string path = "DilDosyalari/" + Diller::language_code + Name(kind);
    const auto file = Resources::Resolve(path, {".xml", ".txt", ".tsv", ".json"});
    const std::string shown = file ? file->lexically_relative(Resources::root()).generic_string() : path;
    auto text = Resources::LoadText(path);
    if (!text) {
        if (file) Log::Error(std::string("the ") + what + " language file " + shown + " cannot be read");
        else Log::Error(message + path + ": no such resource");
        return;
    }
    // Comments and processing instructions stay nodes, so one inside the group is read as the
    // entry it is rather than silently skipped.
    std::string error;
    if (!document.Load(*text, error)) Log::Error(std::string("the ") + what + " language file " + shown + " is broken: " + error);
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
    LoadDocument(DosyaAdi::_animals, language_doc_animal, "Animals Dil dosyası bulunamadı\n", "animals");
    LoadDocument(DosyaAdi::_professions, language_doc_professions, "Meslek Dil dosyası bulunamadı\n", "professions");
    LoadDocument(DosyaAdi::_fruits, language_doc_fruits, "Meyve Ve Sebze Dil dosyası bulunamadı\n", "fruits");
    LoadDocument(DosyaAdi::_ui, language_doc_ui, "UI Dil dosyası bulunamadı\n", "interface");

    switch (YapbozTur::yapbozTuru) {
    case YapbozTurleri::Hayvanlar: XmlToDict(language_doc_animal, yapboz_dict); break;
    case YapbozTurleri::Meslekler: XmlToDict(language_doc_professions, yapboz_dict); break;
    case YapbozTurleri::MeyvelerVeSebzeler: XmlToDict(language_doc_fruits, yapboz_dict); break;
    default: break;  // the other categories have no figure names; the last ones stay
    }
    XmlToDict(language_doc_ui, ui_dict);
}

void Diller::XmlToDict(const XmlDocument& document, Sozluk& destination) {
    destination = Sozluk{};
    const XmlNode root = document.root();
    if (!root) throw std::runtime_error("XmlToDict: the document has no root element");
    const XmlNode group = root.firstChild();
    if (!group) throw std::runtime_error("XmlToDict: the root element <" + root.name() + "> is empty");
    for (const XmlNode& entry : group.children()) {
        std::string key = entry.name();
        if (destination.count(key) > 0) throw std::runtime_error("XmlToDict: the key " + key + " appears twice");
        destination.emplace(std::move(key), entry.TextContent());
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
    language_doc_animal.Reset();
    language_doc_professions.Reset();
    language_doc_fruits.Reset();
    language_doc_ui.Reset();
    language = Language::Turkish;
    yapboz_dict.clear();
    ui_dict.clear();
    DilCahnged.Clear();
    instance.reset();
}

}  // namespace yapboz
