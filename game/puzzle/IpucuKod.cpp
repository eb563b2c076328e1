#include "game/puzzle/IpucuKod.h"

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "game/puzzle/DragKod.h"
#include "game/puzzle/MainCameraComponents.h"
#include "game/puzzle/Yapisma.h"

namespace yapboz {
using namespace engine;

namespace {

float Smooth(float u) {
    u = Clamp01(u);
    return u * u * (3 - 2 * u);
}

// Runs a little past the end before settling, so the way back reads as a spring.
float SpringBack(float u) {
    u = Clamp01(u);
    constexpr float c1 = 1.70158f, c3 = c1 + 1;
    const float v = u - 1;
    return 1 + c3 * v * v * v + c1 * v * v;
}

bool Yerlesik(const Object& parca) { return parca.GetComponent<Yapisma>() == nullptr; }

// Still to be placed, and playable: scattering has handed it to the child.
bool Gevsek(const Object& parca) {
    auto* drag = parca.GetComponent<DragKod>();
    return !Yerlesik(parca) && drag && drag->enabled() && drag->gameobject_sprite;
}

bool Evinde(const Object& parca) {
    auto* drag = parca.GetComponent<DragKod>();
    return (parca.transform().position().xy() - drag->transformFirstPos).sqrMagnitude() < kPositionEpsilonSqr;
}

bool Dokunuluyor() { return Input::GetMouseButton(0) || Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0); }

}  // namespace

int IpucuKod::KayitliBekleme() {
    return std::clamp(Prefs::GetInt(kBeklemeKey, kEnKisaBekleme), kEnKisaBekleme, kEnUzunBekleme);
}

void IpucuKod::BeklemeyiGuncelle(bool ipucuVerildi) {
    const int adim = ipucuVerildi ? -kBeklemeAdimi : kBeklemeAdimi;
    Prefs::SetInt(kBeklemeKey, std::clamp(KayitliBekleme() + adim, kEnKisaBekleme, kEnUzunBekleme));
}

void IpucuKod::Start() {
    ipucu_bekleme = static_cast<float>(KayitliBekleme());
    StartCoroutine(Goster());
}

// The hint's look goes on after every other every-frame step, just before drawing.
Routine IpucuKod::Goster() {
    for (;;) {
        co_await WaitForFrame{};
        Uygula();
    }
}

void IpucuKod::Update() {
    GeriAl();
    if (asama_ != Asama::Yok)
        Ilerle();
    else
        Bekle();
}

void IpucuKod::OnDisable() {
    GeriAl();
    Bitir();
}

// Puts the piece back where it really is, so that its own steps see nothing of the hint.
void IpucuKod::GeriAl() {
    if (!uygulandi_) return;
    uygulandi_ = false;
    Object* parca = parca_.get();
    if (!parca) return;
    // A press on the piece has given it the held look already; from here its scale and order are
    // the drag's, and only the drift still fades.
    if (auto* drag = parca->GetComponent<DragKod>(); drag && drag->dragging) elde_ = true;
    parca->transform().position(gercekPos_);
    if (elde_) return;
    parca->transform().localScale(gercekScale_);
    if (SpriteRenderer* sr = sprite_.get()) sr->sortingOrder = layer_;
    if (SpriteRenderer* golge = golge_.get()) golge->sortingOrder = golgeLayer_;
}

void IpucuKod::Uygula() {
    if (asama_ == Asama::Yok || uygulandi_ || !isActiveAndEnabled()) return;
    Object* parca = parca_.get();
    if (!parca || !Gevsek(*parca)) {  // snapped or gone in the meantime: nothing to show
        Bitir();
        return;
    }
    Transform& t = parca->transform();
    gercekPos_ = t.position();
    t.position({gercekPos_.x + kayma_.x * kaymaPayi_, gercekPos_.y + kayma_.y * kaymaPayi_, 0});
    if (!elde_) {
        gercekScale_ = t.localScale();
        const Vec2 from = dinlenmeScale_.xy();
        t.localScale({Lerp(from.x, kalkmisScale_.x, kalkmaPayi_), Lerp(from.y, kalkmisScale_.y, kalkmaPayi_), 0});
        if (SpriteRenderer* sr = sprite_.get()) sr->sortingOrder = DragKod::kHeldLayer;
        if (SpriteRenderer* golge = golge_.get()) golge->sortingOrder = DragKod::kHeldShadowLayer;
    }
    uygulandi_ = true;
}

void IpucuKod::Ilerle() {
    Object* parca = parca_.get();
    if (!parca || !Gevsek(*parca)) {
        Bitir();
        return;
    }
    // Any touch ends the hint at once; what is left of the drift fades within birakma_suresi.
    if (asama_ != Asama::Birakma && (elde_ || Dokunuluyor())) {
        Sonraki(Asama::Birakma);
        birakmaKayma_ = kaymaPayi_;
        birakmaKalkma_ = kalkmaPayi_;
    }
    t_ += Time::deltaTime();
    switch (asama_) {
    case Asama::Kalkma:
        kalkmaPayi_ = Smooth(t_ / (kalkma_suresi / 3));  // up first, then on its way
        kaymaPayi_ = Smooth(t_ / kalkma_suresi);
        if (t_ >= kalkma_suresi) Sonraki(Asama::Durma);
        break;
    case Asama::Durma:
        kalkmaPayi_ = kaymaPayi_ = 1;
        if (t_ >= durma_suresi) Sonraki(Asama::Donus);
        break;
    case Asama::Donus:
        kaymaPayi_ = 1 - SpringBack(t_ / donus_suresi);
        kalkmaPayi_ = 1 - Smooth(t_ / donus_suresi);
        if (t_ >= donus_suresi) Bitir();
        break;
    case Asama::Birakma: {
        const float kalan = 1 - Clamp01(t_ / birakma_suresi);
        kaymaPayi_ = birakmaKayma_ * kalan;
        kalkmaPayi_ = birakmaKalkma_ * kalan;
        if (t_ >= birakma_suresi) Bitir();
        break;
    }
    case Asama::Yok: break;
    }
}

void IpucuKod::Bekle() {
    auto* controller = GetComponent<MainCameraComponents>();
    if (!controller) return;
    std::vector<Object*> gevsek, yerlesik;
    bool acilis = false;  // some piece is still in the opening show or scatter
    for (Object* parca : Object::FindGameObjectsWithTag("parca")) {
        if (Yerlesik(*parca))
            yerlesik.push_back(parca);
        else if (Gevsek(*parca))
            gevsek.push_back(parca);
        else
            acilis = true;
    }
    const bool oyunda = !acilis && !gevsek.empty() && controller->ParcaSayisi() > 0;
    if (oyunda) oyunBasladi_ = true;
    if (oyunBasladi_ && !kaydedildi_ && controller->ParcaSayisi() <= 0) {
        kaydedildi_ = true;
        BeklemeyiGuncelle(ipucu_verildi);
    }
    bool sakin = oyunda;
    for (Object* parca : gevsek)
        sakin = sakin && !parca->GetComponent<DragKod>()->dragging && Evinde(*parca);
    // Every touch starts the quiet time again, from when the finger is lifted (and, for a piece
    // let go, from when it rests at home again).
    if (!sakin || Dokunuluyor()) {
        bos_sure = 0;
        return;
    }
    bos_sure += Time::deltaTime();
    if (bos_sure < ipucu_bekleme) return;
    if (Object* parca = Sec(gevsek, yerlesik)) Baslat(*parca);
}

// The easiest next step: the loose piece whose place lies nearest a placed piece; the first
// piece of the layout while nothing is placed.
Object* IpucuKod::Sec(const std::vector<Object*>& gevsek, const std::vector<Object*>& yerlesik) const {
    if (gevsek.empty()) return nullptr;
    Object* best = gevsek.front();
    float bestDistance = std::numeric_limits<float>::infinity();
    for (Object* parca : gevsek) {
        const Vec2 yer = parca->GetComponent<Yapisma>()->backVector;
        for (Object* komsu : yerlesik) {
            const float d = (komsu->transform().position().xy() - yer).sqrMagnitude();
            if (d < bestDistance) {
                bestDistance = d;
                best = parca;
            }
        }
    }
    return best;
}

void IpucuKod::Baslat(Object& parca) {
    auto* drag = parca.GetComponent<DragKod>();
    parca_ = &parca;
    asama_ = Asama::Kalkma;
    t_ = 0;
    kaymaPayi_ = kalkmaPayi_ = 0;
    elde_ = false;
    ipucu_verildi = true;
    dinlenmeScale_ = parca.transform().localScale();
    kalkmisScale_ = drag->newScale;
    kayma_ = (parca.GetComponent<Yapisma>()->backVector - parca.transform().position().xy()) * kayma_orani;
    sprite_ = parca.GetComponent<SpriteRenderer>();
    Object* golge = parca.GetChild(0);
    golge_ = golge ? golge->GetComponent<SpriteRenderer>() : nullptr;
    layer_ = sprite_ ? sprite_->sortingOrder : 0;
    golgeLayer_ = golge_ ? golge_->sortingOrder : 0;
}

void IpucuKod::Sonraki(Asama asama) {
    asama_ = asama;
    t_ = 0;
}

void IpucuKod::Bitir() {
    parca_.reset();
    sprite_.reset();
    golge_.reset();
    asama_ = Asama::Yok;
    kaymaPayi_ = kalkmaPayi_ = 0;
    elde_ = false;
    bos_sure = 0;
}

}  // namespace yapboz
