/*
 * Builds the hidden credits panel and wires it to its pager. The credits text is cut into pages up
 * front, and the pager on the panel gets those pages, the text and page number labels and the two
 * arrows. The arrows step the pager, while the close button calls the home page's toggle.
 */
#include "game/pages/CreditsPanel.h"

#include "engine/core/Ref.h"
#include "engine/io/Resources.h"
#include "game/navigation/JenerikSayfalari.h"
#include "game/pages/PageKit.h"

namespace yapboz {
using namespace engine;
using namespace pages;

namespace {
constexpr Vec2 kCreditsCard{1360, 980};
constexpr float kFontSize = 30;
// Tied to the 740 unit text box and the font size: 740 / 21 leaves about 35 units a line for 30
// unit type, so change them together.
constexpr int kLinesPerPage = 21;
constexpr int kCharsPerLine = 78;
}  // namespace

Object* BuildCreditsPanel(Object* parent, AnaSayfaButtons* toggles) {
    Object* panel = ModalPanel("jenerik", parent, kCreditsCard);
    Object* card = CardOf(panel);
    auto* pager = panel->AddComponent<JenerikSayfalari>();
    const auto text = Resources::LoadText(kCreditsResource);
    // Without the credits file the pager still gets a text, the single word "Yapboz".
    pager->sayfalar = JenerikSayfalari::Sayfala(text ? *text : std::string("Yapboz"), kLinesPerPage, kCharsPerLine);

    Text* metin = Label(Box("jenerik_metni", card, anchor::kTop, {-60, -410}, {1120, 740}), "", kFontSize);
    metin->alignment = TextAlign::Left;
    metin->verticalAlignment = VerticalAlign::Top;
    pager->metin = metin;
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
