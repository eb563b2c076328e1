#include "game/scenes/RewardObjects.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/puzzle/Balon.h"
#include "game/puzzle/BalonPatlama.h"
#include "game/puzzle/ElCikmasi.h"
#include "game/puzzle/MainCameraComponents.h"
#include "game/puzzle/PuzzleComplete.h"
#include "game/puzzle/RandomGravity.h"
#include "game/puzzle/SiluetGizleme.h"
#include "game/scenes/PuzzleEndCanvas.h"
#include "game/scenes/PuzzleTemplate.h"
#include "game/stars/CreatePuzzleEndCanvases.h"
#include "game/stars/KilitKanvas.h"
#include "game/stars/PlayerStats.h"
#include "game/stars/YildizCanvas.h"
#include "game/stars/YildizMovement.h"
#include "game/stars/YildizSoundEnd.h"

namespace yapboz {
using namespace engine;

namespace {

// Sizes in world units, chosen for a small finger on a phone (the view is ~15 units high).
constexpr float kBalonSize = 4.2f;      // the picture; the balloon itself is about half of it
constexpr float kYildizSize = 3.0f;        // at scale 1; a star flies at 0.35..0.6 of it
constexpr float kYildizStartScale = 0.35f;
constexpr float kYildizHiz = 12;           // about a second from a balloon to the counter
constexpr float kHandSize = 3.2f;
constexpr float kBuyumeSiniri = 1.2f;
constexpr float kBalonKalmaSuresi = 4;

struct Rgb {
    float r, g, b;
};
Rgb BalonRengi(const std::string& colour) {
    if (colour == "red") return {0.93f, 0.23f, 0.3f};
    if (colour == "orange") return {1.0f, 0.55f, 0.15f};
    if (colour == "yellow") return {1.0f, 0.86f, 0.2f};
    if (colour == "green") return {0.35f, 0.8f, 0.3f};
    if (colour == "blue") return {0.25f, 0.55f, 1.0f};
    if (colour == "purple") return {0.65f, 0.35f, 0.9f};
    return {1.0f, 0.5f, 0.75f};
}

std::shared_ptr<Sprite> Picture(const std::string& path, float worldSize) {
    auto image = Resources::LoadPicture(path);
    if (!image || image->empty()) {
        Log::Warning("reward: no picture at '" + path + "'");
        return nullptr;
    }
    return Sprite::Make(image, static_cast<float>(std::max(image->width, image->height)) / worldSize, path);
}

SpriteRenderer* AddSprite(Object* o, std::shared_ptr<Sprite> sprite, int order) {
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = std::move(sprite);
    sr->sortingOrder = order;
    return sr;
}

Object* MakeBalon(const std::string& colour) {
    Object* b = Object::Create("balon_" + colour);
    b->SetActive(false);  // the completion sequence shows each copy
    AddSprite(b, Picture("Pictures/UI/balloon_" + colour, kBalonSize), kBalonLayer);
    auto* balon = b->AddComponent<Balon>();
    for (const char* yildiz : kYildizTemplates) balon->yildizlar.push_back(LoadTemplate(yildiz));
    balon->patlama = LoadTemplate(kPatlamaTemplate);
    balon->patlama_particle = LoadTemplate(BalonPatlamaParticlePath(colour));
    b->AddComponent<RandomGravity>();
    return b;
}

Object* MakePatlama() {
    Object* o = Object::Create("balon_patlama");
    o->AddComponent<AudioSource>()->clip = Resources::LoadAudioClip("Sounds/pop");
    auto* patlama = o->AddComponent<BalonPatlama>();
    for (const char* extra : {"Sounds/pop_extra1", "Sounds/pop_extra2", "Sounds/pop_extra3"})
        if (auto clip = Resources::LoadAudioClip(extra)) patlama->clips.push_back(clip);
    return o;
}

// Bits of balloon skin flying apart, in the balloon's colour with a little white.
Object* MakePatlamaParticle(const std::string& colour) {
    Object* o = Object::Create("balon_patlama_particle");
    auto* burst = o->AddComponent<ParticleBurst>();
    Rgb c = BalonRengi(colour);
    burst->colors = {{c.r, c.g, c.b, 1}, {c.r, c.g, c.b, 1}, {1, 1, 1, 1}};
    burst->count = 22;
    burst->speedMin = 3;
    burst->speedMax = 7;
    burst->lifeMin = 0.4f;
    burst->lifeMax = 0.8f;
    burst->sizeStart = 0.6f;
    burst->sizeEnd = 0.15f;
    burst->gravity = {0, -8};
    burst->sortingOrder = kBalonLayer;
    return o;
}

Object* MakeYildiz(const std::string& picture) {
    Object* o = Object::Create("yildiz");
    o->transform().localScale({kYildizStartScale, kYildizStartScale, 1});
    AddSprite(o, Picture(picture, kYildizSize), kYildizLayer);
    auto* m = o->AddComponent<YildizMovement>();
    m->hiz = kYildizHiz;
    m->yildizGameObject = LoadTemplate(kYildizSoundTemplate);
    return o;
}

Object* MakeYildizSound() {
    Object* o = Object::Create("yildiz_sound");
    o->AddComponent<AudioSource>()->clip = Resources::LoadAudioClip("Sounds/star");
    o->AddComponent<YildizSoundEnd>();
    return o;
}

// The burst of stars that greets the whole figure.
Object* MakeYildizParticleBitti() {
    Object* o = Object::Create("yildiz_particle_bitti");
    auto* burst = o->AddComponent<ParticleBurst>();
    burst->sprite = Picture(kStarPicture, 1);
    burst->colors = {{1, 1, 1, 1}, {1, 0.95f, 0.7f, 1}, {1, 0.85f, 0.4f, 1}};
    burst->count = 40;
    burst->speedMin = 4;
    burst->speedMax = 11;
    burst->lifeMin = 1.2f;
    burst->lifeMax = 2.0f;
    burst->sizeStart = 1.0f;
    burst->sizeEnd = 0.25f;
    burst->gravity = {0, -4};
    burst->sortingOrder = kHandLayer;
    return o;
}

Object* UiObject(const std::string& name, Object* parent, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    Object* o = Object::Create(name, parent);
    o->AddComponent<RectTransform>()->Set(anchor, anchor, pivot, position, size);
    return o;
}

Object* MakeCanvas(const std::string& name, int order) {
    Object* o = Object::Create(name);
    auto* canvas = o->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->sortingOrder = order;
    return o;
}

// The star counter in the top left corner: a big star, where the flying stars land, and the
// count beside it. The whole counter pulses when a star arrives.
Object* MakeYildizCanvas() {
    Object* canvas = MakeCanvas("yildiz_canvas", 10);
    // Pivot in the middle, so the pulse grows it in place and keeps it on screen. Right of the
    // back-to-category button in the corner (its right edge at 188), clear of it by a finger's
    // gap even when the pulse makes the star 1.3 times as big.
    Object* sayac = UiObject("yildiz_sayac", canvas, {0, 1}, {0.5f, 0.5f}, {520, -140}, {460, 200});

    Object* ikon = UiObject("yildiz_ikon", sayac, {0, 0.5f}, {0.5f, 0.5f}, {100, 0}, {190, 190});
    auto* image = ikon->AddComponent<UIImage>();
    image->sprite = Picture(kStarPicture, 1);
    image->preserveAspect = true;
    image->raycastTarget = false;  // balloons rising behind the counter can still be popped
    Object* hedef = UiObject("yildiz_target_pos", ikon, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {0, 0});
    hedef->tag("yildiz_target_pos");

    Object* sayi = UiObject("yildiz_count_text", sayac, {0, 0.5f}, {0, 0.5f}, {215, 0}, {245, 200});
    sayi->tag("yildiz_count_text");
    auto* label = sayi->AddComponent<RichText>();
    label->text("0");
    label->fontSize = 130;
    label->color = {1, 1, 1, 1};
    // A dark rim: white alone is lost on the pale sky.
    label->outlineWidth = 9;
    label->outlineColor = {0.1f, 0.14f, 0.35f, 1};
    label->alignment = TextAlign::Left;
    label->wordWrap = false;

    auto* animator = canvas->AddComponent<Animator>();
    animator->target = sayac;
    animator->AddScalePulse(YildizCanvas::kBuyumeState, 1.3f, 0.3f);
    canvas->AddComponent<YildizCanvas>()->yildizCount = label;
    return canvas;
}

Object* MakeSoundPlayer(const std::string& name, const std::string& clip) {
    Object* o = Object::Create(name);
    o->AddComponent<AudioSource>()->clip = Resources::LoadAudioClip(clip);
    return o;
}

// Fourteen points in a row below the bottom edge, alternately a little lower, numbered left to
// right: the spawn order (1, 7, 9, 6, 3, 8, ...) then scatters the balloons across the screen.
void MakeSpawnPoints(const PuzzleScene& s) {
    // Across the whole visible width, half a balloon picture in from each edge.
    const float width = 2 * VisibleHalfWidth() - kBalonSize;
    const float bottom = s.figureCentre.y - kCameraSize - kBalonSize * 0.5f;
    for (int n = 1; n <= 14; ++n) {
        Object* p = Object::Create("pos (" + std::to_string(n) + ")");
        float x = -width / 2 + width * static_cast<float>(n - 1) / 13;
        p->transform().position({s.figureCentre.x + x, bottom - (n % 2 == 0 ? 0.8f : 0.0f), 0});
    }
}

Object* MakeFigure(const PuzzleScene& s) {
    Object* figure = Object::Create("Hayvan_Butun");
    figure->transform().position(Vec3(s.figureCentre));
    if (s.picture) AddSprite(figure, Sprite::Make(s.picture, s.pixelsPerUnit, s.entry.picture), kFigureLayer);
    figure->SetActive(false);
    return figure;
}

// The hand points up at the figure from its lower right, clear of the name below it, and bobs
// so that it catches the eye. On a narrow screen (4:3) it moves in towards the figure, so that
// bobbing it never touches the next button in the corner, nor that button's own beat.
void MakeHand(const PuzzleScene& s) {
    constexpr float kHandPulse = 1.18f;
    constexpr float kGap = 0.35f;  // world units between the two at their largest
    const float unit = 1 / kReferencePixelsPerUnit;  // world units per canvas unit
    const float buttonLeft =
        VisibleHalfWidth() - (kEndButtonMargin + kEndButtonSize * (1 + kEndButtonPulse) / 2) * unit;
    const float x = std::min(s.figureCentre.x + kFigureWorldSize * 0.38f, buttonLeft - kGap - kHandSize * kHandPulse / 2);
    Object* hand = Object::Create("el");
    hand->transform().position({x, s.figureCentre.y - kFigureWorldSize * 0.36f, 0});
    AddSprite(hand, Picture("Pictures/UI/backhand-index-pointing-up", kHandSize), kHandLayer);
    auto* bob = hand->AddComponent<Animator>();
    bob->AddScalePulse("el_isaret", kHandPulse, 0.9f, true);
    bob->defaultState = "el_isaret";
    hand->SetActive(false);
    Object::Create("el_cikmasi")->AddComponent<ElCikmasi>()->el = hand;
}

}  // namespace

std::string BalonTemplatePath(const std::string& colour) { return "Prefabs/Balon_" + colour; }
std::string BalonPatlamaParticlePath(const std::string& colour) { return "Prefabs/BalonPatlamaParticle_" + colour; }

void RegisterRewardTemplates(Engine& engine) {
    for (const char* colour : kBalonColours) {
        const std::string c = colour;
        engine.RegisterTemplate(BalonTemplatePath(c), [c] { return MakeBalon(c); });
        engine.RegisterTemplate(BalonPatlamaParticlePath(c), [c] { return MakePatlamaParticle(c); });
    }
    engine.RegisterTemplate(kPatlamaTemplate, MakePatlama);
    engine.RegisterTemplate(kYildizTemplates[0], [] { return MakeYildiz(kStarPicture); });
    engine.RegisterTemplate(kYildizTemplates[1], [] { return MakeYildiz("Pictures/UI/glowing-star"); });
    engine.RegisterTemplate(kYildizSoundTemplate, MakeYildizSound);
    engine.RegisterTemplate(kYildizParticleBittiTemplate, MakeYildizParticleBitti);
    engine.RegisterTemplate(kYildizCanvasTemplate, MakeYildizCanvas);
    RegisterPuzzleEndCanvasTemplate(engine);
}

PuzzleComplete* AddRewardObjects(PuzzleScene& s) {
    auto* pc = s.camera->AddComponent<PuzzleComplete>();
    pc->yapbozAdi = s.entry.figure;
    pc->alkis = MakeSoundPlayer("alkis", "Sounds/applause")->GetComponent<AudioSource>();
    pc->hayvan_sesi = MakeSoundPlayer("hayvan_sesi", "Sounds/Calls/" + s.entry.figure)->GetComponent<AudioSource>();
    for (Object* p : s.pieces) pc->parcalar.push_back(p);
    pc->yildiz_particle_bitti = LoadTemplate(kYildizParticleBittiTemplate);
    if (s.nameLabel) {
        auto* label = s.nameLabel->GetComponent<RichText>();
        label->sortingOrder = kNameLabelLayer;  // over the grown figure and the balloons
        // Deep blue on a white rim reads on the sky, the figure and the balloons alike.
        label->color = {0.12f, 0.18f, 0.45f, 1};
        label->outlineWidth = 7;
        label->outlineColor = {1, 1, 1, 1};
        pc->hayvan_adi_text = label;
    }
    pc->hayvan_buyume_siniri = kBuyumeSiniri;
    for (const char* colour : kBalonColours) pc->balonlar.push_back(LoadTemplate(BalonTemplatePath(colour)));
    pc->balon_kalma_suresi = kBalonKalmaSuresi;
    pc->hayvan_butun = MakeFigure(s);
    if (s.silhouette) s.silhouette->AddComponent<SiluetGizleme>()->hayvan_butun = pc->hayvan_butun;
    MakeSpawnPoints(s);
    MakeHand(s);
    return pc;
}

void CreateRunLongRewardObjects() {
    Object::Create("PlayerStats")->AddComponent<PlayerStats>();
    CreatePuzzleEndCanvasCreator();
}

void ResetRewardState() {
    PlayerStats::ResetForNewRun();
    YildizCanvas::ResetForNewRun();
    BalonPatlama::sayacSesCikma = 0;
    PuzzleComplete::ResetStatics();
    ElCikmasi::ResetStatics();
    CreatePuzzleEndCanvases::ResetForNewRun();
    KilitKanvas::ResetStatics();
}

}  // namespace yapboz
