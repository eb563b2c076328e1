#pragma once
// The idle hint, on the puzzle's main camera: when the child has not started a drag for a while,
// one loose piece lifts, drifts part of the way toward its place, pauses and springs back. It
// solves nothing and says nothing. The wait grows with every puzzle finished without a hint and
// shrinks with every puzzle that needed one, and is kept in the preferences.
//
// The hint only borrows the piece's look: it moves the piece after the pieces' own every-frame
// steps and puts it back before them, so the piece's drag and snap components only ever see it
// where it lay. A hinted piece is never moved by them and never snaps by itself. For that its
// every-frame step must run before the pieces' own: it is created with the camera, before them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"

namespace yapboz {

class IpucuKod : public engine::Component {
public:
    // Resting, lifting and drifting, pausing, springing back, or going back after a touch.
    enum class Asama { Yok, Kalkma, Durma, Donus, Birakma };

    float ipucu_bekleme = kEnKisaBekleme;  // seconds of quiet before a hint; from the preferences
    float kayma_orani = 0.3f;              // share of the way to its place that the piece drifts
    float kalkma_suresi = 0.9f;            // lifting and drifting
    float durma_suresi = 0.6f;             // the pause at the end of the drift
    float donus_suresi = 0.45f;            // springing back
    float birakma_suresi = 0.2f;           // back in its place after a touch
    float bos_sure = 0;                    // seconds the board has been quiet
    bool ipucu_verildi = false;            // a hint came during this puzzle

    static constexpr const char* kBeklemeKey = "ipucu_bekleme";
    static constexpr int kEnKisaBekleme = 8;
    static constexpr int kEnUzunBekleme = 20;
    static constexpr int kBeklemeAdimi = 2;

    // The stored wait, kept within its bounds whatever the store holds.
    static int KayitliBekleme();
    // One puzzle finished: a longer wait when it went without a hint, a shorter one when not.
    static void BeklemeyiGuncelle(bool ipucuVerildi);

    // The piece the hint is moving now, or null.
    engine::Object* IpucuParca() const { return parca_.get(); }
    Asama asama() const { return asama_; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Routine Goster();
    void GeriAl();
    void Uygula();
    void Ilerle();
    void Bekle();
    void Baslat(engine::Object& parca);
    void Sonraki(Asama asama);
    void Bitir();
    engine::Object* Sec(const std::vector<engine::Object*>& gevsek, const std::vector<engine::Object*>& yerlesik) const;

    engine::Ref<engine::Object> parca_;
    Asama asama_ = Asama::Yok;
    float t_ = 0;                 // seconds into the current phase
    float kaymaPayi_ = 0;         // share of the drift shown now (below 0 while springing past)
    float kalkmaPayi_ = 0;        // share of the lift shown now
    float birakmaKayma_ = 0;      // the shares when the touch came
    float birakmaKalkma_ = 0;
    bool elde_ = false;           // the child holds the piece: its scale and order are the drag's
    bool uygulandi_ = false;      // the hint's look is on the piece until the next take-off
    engine::Vec2 kayma_{};        // the whole drift
    engine::Vec3 dinlenmeScale_{};
    engine::Vec2 kalkmisScale_{};
    int layer_ = 0;
    int golgeLayer_ = 0;
    engine::Ref<engine::SpriteRenderer> sprite_;
    engine::Ref<engine::SpriteRenderer> golge_;
    engine::Vec3 gercekPos_{};    // where the piece really is while the hint's look is on
    engine::Vec3 gercekScale_{};
    bool oyunBasladi_ = false;
    bool kaydedildi_ = false;
};

}  // namespace yapboz
