/*
 * Loads the voices for the scene just entered and finds them by name. The first Sesler becomes the
 * holder in Awake and starts a load; later scenes start another unless they are pages. A load
 * replaces the players and the static list together, using the language and category current at
 * that moment.
 */
#include "game/language/Sesler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "game/common/YapbozAdiKaynagi.h"
#include "game/common/YapbozTur.h"
#include "game/language/Diller.h"
#include "game/puzzle/MainCameraComponents.h"

namespace yapboz {
using namespace engine;

namespace {

// The figure of the scene's puzzle, from the completion controller on the main camera.
std::string YapbozAdiOfScene() {
    Camera* camera = Camera::main();
    if (!camera) throw std::runtime_error("the scene has no main camera");
    auto* kaynak = camera->gameObject().GetComponent<YapbozAdiKaynagi>();
    return kaynak ? kaynak->YapbozAdi() : std::string();
}

// The entry is listed with or without a clip, so finding a name does not promise a sound. The
// holder must be set first.
void AddSes(const std::string& ses_adi, const std::string& path) {
    auto clip = Resources::LoadAudioClip(path);  // none when the language has no such voice
    auto* player = Sesler::language_object->AddComponent<AudioSource>();
    player->clip = clip;
    Sesler::ses_dosyalari.push_back({ses_adi, player});
}
}  // namespace

std::vector<std::string> Sesler::DefaultSesIsimleri() {
    return {"cokiyigidiyorsun", "mukemmel", "boyledevamet",
            "agackakan", "ahtapot", "akbaba", "ari", "aslan", "at", "ayi", "balik", "balina", "balonbaligi",
            "baykus", "ceylan", "civciv", "denizati", "denizyildizi", "deve", "devekusu", "domuz", "esek", "fare",
            "fil", "flamingo", "inek", "kanguru", "kaplumbaga", "karga", "karinca", "keci", "kedi", "kelebek",
            "koala", "kopek", "koyun", "kurbaga", "maymun", "ordek", "orumcek", "panda", "papagan", "pelikan",
            "penguen", "tavsan", "tavuk", "tavuskusu", "timsah", "tirtil", "ugurbocegi", "yengec", "yilan",
            "zebra", "zurafa",
            "ogretmen", "akrobat", "asci", "asker", "astronot", "bebekbakicisi", "berber", "ciftci", "dalgic",
            "doktor", "evhanimi", "firinci", "hemsire", "madenci", "itfaiyeci", "polis", "postaci", "ressam",
            "sarkici", "terzi", "veteriner"};
}

void Sesler::Awake() {
    // The flag is static, so a second Sesler takes over neither the holder nor the list here.
    if (first_get) return;
    language_object = &gameObject();
    first_get = true;
    StartCoroutine(GetSoundsFromLanguage());
}

void Sesler::OnSceneLoaded(const Scene& /*scene*/) {
    if (MainCameraComponents::IsPageScene()) return;
    StartCoroutine(GetSoundsFromLanguage());
}

Routine Sesler::GetSoundsFromLanguage() {
    // Read before anything is removed: if this throws, the previous players and list stay as they
    // were.
    const std::string yapbozAdi = YapbozAdiOfScene();
    for (AudioSource* player : language_object->GetComponents<AudioSource>()) Destroy(player);
    ses_dosyalari.clear();
    const std::string dil = Name(Diller::language);
    try {
        AddSes("boyledevamet", "Sesler/" + dil + "/Tebrikler/boyledevamet");
        AddSes("mukemmel", "Sesler/" + dil + "/Tebrikler/mukemmel");
        AddSes("cokiyigidiyorsun", "Sesler/" + dil + "/Tebrikler/cokiyigidiyorsun");
        // With no category only the three praise words are listed; otherwise the figure comes
        // fourth, "kedi" for example from the path ending in "/kedi".
        if (YapbozTur::yapbozTuru != YapbozTurleri::None)
            AddSes(yapbozAdi, "Sesler/" + dil + "/" + Name(YapbozTur::yapbozTuru) + "/" + yapbozAdi);
    } catch (...) {
        // Voices are a nicety: what was added stays, the rest is simply silent.
    }
    co_await WaitForFrame();
}

// The pointer leads into the vector, so it must not be kept past the next load or reset, both of
// which clear it.
const DilSesDosyalari* FindSes(const std::string& ses_adi) {
    for (const auto& entry : Sesler::ses_dosyalari)
        if (entry.ses_adi == ses_adi) return &entry;
    return nullptr;
}

void Sesler::ResetForNewRun() {
    language_object.reset();
    ses_dosyalari.clear();
    // With the flag down, the next Sesler to awake becomes the holder.
    first_get = false;
}

}  // namespace yapboz
