/*
 * Plays the reward of a finished puzzle as one coroutine and the figure's answer to a later tap as
 * another. Start looks up the name, voices and balloon points and subscribes to the piece count; a
 * count of zero goes through Bitti into CompleteActions, which runs the growth and the balloons as
 * coroutines of their own. Most pauses are taken from clip lengths, so the sequence follows the
 * sounds of the current language. The growth steps Buyut and Kucult serve both the reward and the
 * tap.
 */
#include "game/puzzle/PuzzleComplete.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/language/Diller.h"
#include "game/language/Sesler.h"
#include "game/puzzle/ElCikmasi.h"
#include "game/puzzle/OnMouseAdding.h"
#include "game/stars/PlayerStats.h"

namespace yapboz {
using namespace engine;

namespace {

// A voice that the language lacks is an empty player: it stays silent and lasts no time.
void PlayIfAny(const Ref<AudioSource>& a) {
    if (AudioSource* p = a.get()) p->Play();
}

// An unknown name gives an empty reference, which PlayIfAny passes over, so a missing voice does
// not stop the sequence.
Ref<AudioSource> SesPlayer(const std::string& ses_adi) {
    const DilSesDosyalari* entry = FindSes(ses_adi);
    return entry ? entry->ses_dosyasi : Ref<AudioSource>();
}
}  // namespace

// Assigning false clears the flag but does not stop a sequence already running.
void PuzzleComplete::Bitti(bool value) {
    bitti = value;
    if (value) StartCoroutine(CompleteActions());
}

// With five templates, 4 stays 4 and 5 becomes 0, so adding one after each balloon walks the list
// in a circle.
void PuzzleComplete::BalonIndexer(int value) {
    balonIndexer = value < static_cast<int>(balonlar.size()) ? value : 0;
}

void PuzzleComplete::Start() {
    // The static copy lets code without a reference to this component read the current figure's
    // key; it lasts until the next Start or ResetStatics.
    yapboz_adi = yapbozAdi;
    if (yapboz_adi.empty()) Log::Error("Hayvan adı yok");

    // A key without a name gives an empty text rather than a failure, and the warning is held back
    // for the figure that is nameless by design.
    auto name = Diller::yapboz_dict.find(yapboz_adi);
    if (name == Diller::yapboz_dict.end() && yapboz_adi != kNamelessFigure) Log::Warning("PuzzleComplete: no name for \"" + yapboz_adi + "\"");
    hayvan_adi_text->text(name != Diller::yapboz_dict.end() ? name->second : std::string());
    hayvan_adi_text->enabled(false);

    Camera* camera = Camera::main();
    cameraComponents = camera ? camera->GetComponent<MainCameraComponents>() : nullptr;
    parcaSayisiAboneligi_ = cameraComponents->ParcaSayisiEvent.Subscribe([this](int ps) { OnParcasayisiChanged(ps); });

    random_tebrik_sesi = Random::Range(0, 3);
    // In other languages tebrik gets no entries here and no name is spoken; the later steps test
    // this flag before they index the list.
    ceviri_sesi_var = Diller::language == Language::Turkish || Diller::language == Language::English ||
                      Diller::language == Language::Arabic;
    if (ceviri_sesi_var) {
        tebrik.push_back(SesPlayer("cokiyigidiyorsun"));
        tebrik.push_back(SesPlayer("boyledevamet"));
        tebrik.push_back(SesPlayer("mukemmel"));
        hayvan_adi_seslendirme = SesPlayer(yapboz_adi);
    }

    // Both lists are filled in step, so equal indexes form a pair: "pos (1)" goes with "pos (7)",
    // "pos (9)" with "pos (6)".
    for (int n : kBalonNoktalari1) balon_olusma_transforms.push_back(Object::Find("pos (" + std::to_string(n) + ")"));
    for (int n : kBalonNoktalari2) balon_olusma_transforms2.push_back(Object::Find("pos (" + std::to_string(n) + ")"));
}

// The controller may already be gone, and a handle of 0 means that the subscription was given up
// when the puzzle finished.
void PuzzleComplete::OnDestroy() {
    if (MainCameraComponents* c = cameraComponents.get(); c && parcaSayisiAboneligi_)
        c->ParcaSayisiEvent.Unsubscribe(parcaSayisiAboneligi_);
    parcaSayisiAboneligi_ = 0;
}

// The count notifies even when the same value is assigned again, so a second 0 would start a
// second reward; giving up the subscription after the first prevents that.
void PuzzleComplete::OnParcasayisiChanged(int ps) {
    if (ps != 0) return;
    Bitti(true);
    if (MainCameraComponents* c = cameraComponents.get()) c->ParcaSayisiEvent.Unsubscribe(parcaSayisiAboneligi_);
    parcaSayisiAboneligi_ = 0;
}

double PuzzleComplete::bigLenght() const {
    double praise = random_tebrik_sesi < static_cast<int>(tebrik.size()) ? ClipLength(tebrik[static_cast<std::size_t>(random_tebrik_sesi)].get()) : 0.0;
    double applause = ClipLength(alkis.get());
    return praise > applause ? praise : applause;
}

Routine PuzzleComplete::CompleteActions() {
    for (auto& parca : parcalar) Destroy(parca);
    hayvan_butun->SetActive(true);
    co_await WaitForSeconds(1);

    Instantiate(yildiz_particle_bitti, Camera::main()->transform().position(), 0);
    alkis->Play();
    if (ceviri_sesi_var) {
        PlayIfAny(tebrik.at(static_cast<std::size_t>(random_tebrik_sesi)));
        co_await WaitForSeconds(bigLenght());
    } else {
        co_await WaitForSeconds(ClipLength(alkis.get()));
    }

    // A figure may lack the player or its clip; then the growth animation sets the length of this
    // step instead of the sound.
    bool sesVar = hayvan_sesi && hayvan_sesi->clip;
    if (sesVar) hayvan_sesi->Play();
    hayvan_adi_text->enabled(true);
    RoutineHandle buyume = StartCoroutine(HayvanBuyumeAnim());
    if (sesVar)
        co_await WaitForSeconds(ClipLength(hayvan_sesi.get()));
    else
        co_await WaitUntilEnded(buyume);

    if (ceviri_sesi_var) {
        PlayIfAny(hayvan_adi_seslendirme);
        co_await WaitForSeconds(ClipLength(hayvan_adi_seslendirme.get()));
    }

    yildiz_canvas->SetActive(true);
    co_await WaitUntilEnded(StartCoroutine(BalonOlusturma()));

    // The tap area is the figure's picture; the rectangle a new UI element brings would be far
    // too big for a world object.
    auto* rect = hayvan_butun->AddComponent<RectTransform>();
    // The rectangle must take the sprite's size before the box below reads it, or the tap area
    // would keep the default size.
    if (auto* sr = hayvan_butun->GetComponent<SpriteRenderer>(); sr && sr->sprite) rect->sizeDelta(sr->sprite->size());
    auto* box = hayvan_butun->AddComponent<BoxCollider2D>();
    box->size({rect->rect().width, rect->rect().height});
    hayvan_butun->AddComponent<OnMouseAdding>();

    ElCikmasi::ElVisible(true);
    ileri_button_canvas->SetActive(true);
    PlayerStats::SaveYildizCount();
}

void PuzzleComplete::BalonOlustur(const Ref<Object>& nokta, std::vector<Ref<Object>>& olusanlar) {
    const Template& balon = balonlar.at(static_cast<std::size_t>(BalonIndexer()));
    // The copy keeps its template's rotation; only its place is the spawn point.
    Object* b = Instantiate(balon);
    if (b) b->transform().position(nokta->transform().position());
    olusanlar.push_back(b);
    for (auto& o : olusanlar)
        if (Object* live = o.get()) live->SetActive(true);
}

Routine PuzzleComplete::BalonOlusturma() {
    std::vector<Ref<Object>> olusanlar;
    // The shorter list sets the number of pairs, so neither is indexed past its end. Seven pairs
    // in two rounds make 28 balloons, about 8.4 seconds at the default 0.3 between them.
    const std::size_t ciftler = std::min(balon_olusma_transforms.size(), balon_olusma_transforms2.size());
    for (int tur = 0; tur < 2; ++tur) {
        for (std::size_t i = 0; i < ciftler; ++i) {
            BalonOlustur(balon_olusma_transforms[i], olusanlar);
            co_await WaitForSeconds(balon_olusma_hizi);
            BalonIndexer(BalonIndexer() + 1);
            BalonOlustur(balon_olusma_transforms2[i], olusanlar);
            co_await WaitForSeconds(balon_olusma_hizi);
            BalonIndexer(BalonIndexer() + 1);
        }
    }
    co_await WaitForSeconds(balon_kalma_suresi);
    for (auto& o : olusanlar) Destroy(o);
}

// Only x is compared with the limit. A figure already at or above it does not grow, and Kucult
// then ends at once too, since the scale is still the starting one.
bool PuzzleComplete::Buyut() {
    Transform& t = hayvan_butun->transform();
    const float s = hayvan_buyume_siniri;
    if (!(t.localScale().x < s)) return false;
    t.localScale(MoveTowards(t.localScale(), Vec3(s, s, s), buyume_hizi * Time::deltaTime()));
    return true;
}

bool PuzzleComplete::Kucult(Vec3 start_scale) {
    Transform& t = hayvan_butun->transform();
    if (!(t.localScale().x > start_scale.x)) return false;
    t.localScale(MoveTowards(t.localScale(), start_scale, buyume_hizi * Time::deltaTime()));
    return true;
}

Routine PuzzleComplete::HayvanBuyumeAnim() {
    const Vec3 start_scale = hayvan_butun->transform().localScale();
    while (Buyut()) co_await WaitForFrame();
    while (Kucult(start_scale)) co_await WaitForFrame();
}

// The starting scale is read at the tap, so a second run during the growth would shrink back to a
// size too large. hayvan_tiklandi is cleared only at the very end, after the spoken name.
Routine PuzzleComplete::HayvanTikla() {
    ElCikmasi::ElVisible(false);
    hayvan_sesi->Play();
    hayvan_adi_text->enabled(true);
    const Vec3 start_scale = hayvan_butun->transform().localScale();
    while (Buyut()) co_await WaitForFrame();
    while (Kucult(start_scale)) co_await WaitForFrame();
    // Waits out just the rest of the call: a 3 second clip that is at 1.2 when the growth ends
    // leaves 1.8 before the name is spoken.
    if (hayvan_sesi->isPlaying()) co_await WaitForSeconds(ClipLength(hayvan_sesi.get()) - hayvan_sesi->time());
    if (ceviri_sesi_var) {
        PlayIfAny(hayvan_adi_seslendirme);
        co_await WaitForSeconds(ClipLength(hayvan_adi_seslendirme.get()));
    }
    hayvan_tiklandi = false;
}

void PuzzleComplete::ResetStatics() { yapboz_adi.clear(); }

}  // namespace yapboz
