#pragma once
// The credits panel's paged text: a summary in the game's language, then the credits file, cut
// into pages that fit the panel, one shown at a time, stepped by two arrows that grey out at the
// ends. The pages are made again each time the panel opens, as the language may have changed.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace yapboz {

class JenerikSayfalari : public engine::Component {
public:
    struct Ozet {
        std::string metin;
        bool sagdan = false;  // aligned to the right, as Arabic reads
        int satir = 0;        // its own page budget (its script's lines may be taller or wider); 0: the list's
        int genislik = 0;
    };
    std::function<Ozet()> ozet;  // the summary as the current language has it
    std::string liste;           // the credits file (Markdown)
    int satir = 21;              // the page's budget, as for Sayfala
    int genislik = 78;

    std::vector<std::string> sayfalar;
    int ozetSayfalari = 0;  // the first pages, which hold the summary
    bool ozetSagdan = false;
    int sayfa = 0;  // from 0
    engine::Ref<engine::Text> metin;
    engine::Ref<engine::Text> sayfa_no;  // "2 / 5"
    engine::Ref<engine::Button> ileri;
    engine::Ref<engine::Button> geri;

    void Ileri();
    void Geri();
    void Goster();
    // The pages from the summary and the list, from the first one.
    void Doldur();

    void OnEnable() override {
        Doldur();
        Goster();
    }
    void Start() override { Goster(); }

    // The credits file (Markdown) as plain text pages of at most `satir` lines of `genislik`
    // characters: headings and table rows become plain lines, formatting marks go. At most
    // kEnFazlaSayfa pages; a line longer than a page is cut to one page.
    static constexpr int kEnFazlaSayfa = 60;
    static std::vector<std::string> Sayfala(const std::string& markdown, int satir, int genislik);
    // Characters (code points) of a UTF-8 text.
    static int Length(const std::string& utf8);
};

}  // namespace yapboz
