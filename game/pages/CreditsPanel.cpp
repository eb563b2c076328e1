#include "game/pages/CreditsPanel.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/io/Resources.h"
#include "engine/render/TextRenderer.h"
#include "game/language/Diller.h"
#include "game/language/LabelPair.h"
#include "game/navigation/JenerikSayfalari.h"
#include "game/pages/PageKit.h"

namespace yapboz {
using namespace engine;
using namespace pages;

namespace {
constexpr Vec2 kCreditsCard{1360, 980};
constexpr Vec2 kTextBox{1100, 740};  // clear of the close button at the top right
constexpr float kFontSize = 30;
constexpr int kLinesPerPage = 21;
constexpr int kCharsPerLine = 78;

// The page budget for a text in its own script, from its longest paragraph drawn on one line:
// an Arabic line stands about twice as tall as a Latin one, a Chinese character is twice as wide.
void FitToBox(JenerikSayfalari::Ozet& o, const Text& label) {
    std::string longest;
    for (std::size_t start = 0; start <= o.metin.size();) {
        std::size_t end = std::min(o.metin.find('\n', start), o.metin.size());
        if (end - start > longest.size()) longest = o.metin.substr(start, end - start);
        start = end + 1;
    }
    const TextStyle style = StyleOf(label, 1.0f, 0);
    const Image line = RenderText(longest, style);
    if (line.empty()) return;
    o.satir = std::max(1, static_cast<int>(kTextBox.y / static_cast<float>(line.height)));
    // A little short of the average, as lines break at spaces rather than anywhere.
    const float perChar = static_cast<float>(line.width) / static_cast<float>(JenerikSayfalari::Length(longest));
    o.genislik = std::max(1, static_cast<int>(0.9f * kTextBox.x / perChar));
}

// The game's name and who made what, in the game's language; paragraphs the interface file
// lacks are left out.
JenerikSayfalari::Ozet Summary(const Text* label) {
    JenerikSayfalari::Ozet o{kGameName, ArabicLabels()};
    for (const char* key : kCreditsKeys)
        if (auto it = Diller::ui_dict.find(key); it != Diller::ui_dict.end()) o.metin += "\n\n" + it->second;
    if (label) FitToBox(o, *label);
    return o;
}
}  // namespace

Object* BuildCreditsPanel(Object* parent, AnaSayfaButtons* toggles) {
    Object* panel = ModalPanel("jenerik", parent, kCreditsCard);
    Object* card = CardOf(panel);
    auto* pager = panel->AddComponent<JenerikSayfalari>();
    pager->liste = Resources::LoadText(kCreditsResource).value_or("");
    pager->satir = kLinesPerPage;
    pager->genislik = kCharsPerLine;

    Text* metin = Label(Box("jenerik_metni", card, anchor::kTop, {-70, -410}, kTextBox), "", kFontSize);
    metin->alignment = TextAlign::Left;
    metin->verticalAlignment = VerticalAlign::Top;
    pager->metin = metin;
    Ref<Text> label = metin;
    pager->ozet = [label] { return Summary(label.get()); };
    pager->sayfa_no = Label(Box("jenerik_sayfa_no", card, anchor::kBottom, {0, 95}, {300, 100}), "", 48);

    Ref<JenerikSayfalari> p = pager;
    pager->geri = PictureButton("jenerik_geri", card, anchor::kBottom, {-290, 95}, {190, 150}, "Pictures/UI/left-arrow");
    pager->geri->AddClick([p] { p->Geri(); });
    pager->ileri = PictureButton("jenerik_ileri", card, anchor::kBottom, {290, 95}, {190, 150}, "Pictures/UI/right-arrow");
    pager->ileri->AddClick([p] { p->Ileri(); });

    Ref<AnaSayfaButtons> t = toggles;
    CornerButton("jenerik_kapat", card, anchor::kTopRight, "Pictures/UI/cross-mark")->AddClick([t] { t->JenerikAK(); });
    panel->SetActive(false);
    return panel;
}

}  // namespace yapboz
