#pragma once
// The credits panel's paged text: the credits file cut into pages that fit the panel, one shown
// at a time, stepped by two arrows that grey out at the ends.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace yapboz {

class JenerikSayfalari : public engine::Component {
public:
    std::vector<std::string> sayfalar;
    int sayfa = 0;  // from 0
    engine::Ref<engine::Text> metin;
    engine::Ref<engine::Text> sayfa_no;  // "2 / 5"
    engine::Ref<engine::Button> ileri;
    engine::Ref<engine::Button> geri;

    void Ileri();
    void Geri();
    void Goster();

    void Start() override { Goster(); }

    // The credits file (Markdown) as plain text pages of at most `satir` lines of `genislik`
    // characters: headings and table rows become plain lines, formatting marks go. At most
    // kEnFazlaSayfa pages; a line longer than a page is cut to one page.
    static constexpr int kEnFazlaSayfa = 60;
    static std::vector<std::string> Sayfala(const std::string& markdown, int satir, int genislik);
};

}  // namespace yapboz
