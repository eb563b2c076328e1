#pragma once
// The device's back key, one meaning everywhere: close the topmost open panel; else go back one
// page along a short scene history; on the home page (Android) ask before leaving the game.
// Lives once for the whole run; all its state is process-wide.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

namespace yapboz {

class GeriButton : public engine::Component {
public:
    static inline int max_scene_count = 3;
    // The panels registered with the back key, in the order each first became topmost.
    static inline std::vector<engine::Ref<engine::Object>> objeler;
    // The scene the back key returns to; none when there is nothing to go back to.
    static inline std::optional<std::string> OncekiScene;
    // The scene history, oldest first, each name at most once.
    static inline std::vector<std::string> sceneler;
    static inline engine::Ref<GeriButton> instance;

    // The topmost open panel. Setting a panel also registers it; setting none only clears it.
    static engine::Object* En_ustteki_obje() { return _en_ustteki_obje.get(); }
    static void En_ustteki_obje(engine::Object* value);

    // What the back key does.
    static void GeriCik();

    // Keeps OncekiScene the entry before the last (none for a history of fewer than two).
    static void OncekiSceneGuncelle();
    // A page reached again through a home button: the history is cut back to it, so the back key
    // goes on from there and a page opened next is recorded (a page not in it starts it anew).
    static void GecmisiKes(const std::string& sahne);

    void Awake() override;
    void Update() override;

    static void ResetForNewRun();

private:
    static void OnCahngedObje(engine::Object* obj);
    static void OnCahngedScene(const engine::Scene& current, const engine::Scene& next);
    // Its first step runs inside GeriCik and sets *catching when there is nowhere to go back to.
    engine::Routine OncekiSahneyeDon(bool* catching);
    engine::Routine AnasayfayaDon();
    static void CikisSor();
    // The registered panel the back key closes: the topmost when it shows, else the latest
    // registered one that shows (a panel above it closed by its own toggle); null when none shows.
    static engine::Object* KapanacakPanel();

    static inline engine::Ref<engine::Object> _en_ustteki_obje;
};

}  // namespace yapboz
