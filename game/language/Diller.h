#pragma once
// The language manager: the current language, its four language files and the two text
// dictionaries built from them, for the whole run. Lives once, on the object tagged
// "language_object"; everything other rooms read is static.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/io/Xml.h"
#include "game/common/Language.h"

namespace yapboz {

// Language-file kinds; the name, underscore included, is the file-name suffix.
enum class DosyaAdi { _animals = 0, _ui = 1, _professions = 2, _fruits = 3 };
std::string Name(DosyaAdi kind);

// The two-letter file code of a language ("sa" for Arabic, "in" for Hindi, "cn" for Chinese).
std::string LanguageCode(Language language);
// The language a device set to `systemLanguage` starts in when nothing is stored.
Language LanguageForDevice(const std::string& systemLanguage);

using DilChangedHandler = std::function<void()>;
using Sozluk = std::map<std::string, std::string>;

class Diller : public engine::Component {
public:
    static inline const char* kTag = "language_object";

    static inline std::string language_code;  // empty until the first load
    static inline engine::XmlDocument language_doc_animal;
    static inline engine::XmlDocument language_doc_professions;
    static inline engine::XmlDocument language_doc_fruits;
    static inline engine::XmlDocument language_doc_ui;
    static inline Language language = Language::Turkish;
    static inline Sozluk yapboz_dict;  // figure key -> figure name, for the current category
    static inline Sozluk ui_dict;      // interface key -> interface text
    static inline engine::Ref<Diller> instance;

    bool delete_dil_pref = false;
    bool dilDosyasiAlindi = false;

    // Chooses the language, reads the four files and rebuilds the dictionaries. Throws when a
    // dictionary cannot be built; the caller's step ends there.
    static void DilDosyasiAl();
    // Replaces `destination` with a new dictionary at once, then fills it from the document's
    // group of entries. Throws on a document without root or group and on a repeated key; the
    // entries before the failure stay.
    static void XmlToDict(const engine::XmlDocument& document, Sozluk& destination);

    // A handler that throws is skipped over; the others still run.
    static engine::EventHandle SubscribeDilCahnged(DilChangedHandler handler);
    static void UnsubscribeDilCahnged(engine::EventHandle handle);
    void OnLanguageCahnged();

    void Awake() override;

    // Back to the state before the first load (one process, several runs).
    static void ResetForNewRun();

private:
    static void ChooseLanguage();
    static inline engine::Event<> DilCahnged;
};

}  // namespace yapboz
