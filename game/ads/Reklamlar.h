#pragma once
// The interstitial advertisement and the count of next-puzzle openings that decides when it
// shows: at every third opening (3, 6, 9, ...) the loaded interstitial covers the game; after it
// is closed the next one loads. Lives once, on a run-long object of the start-up scene.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Advertising.h"

namespace yapboz {

class Reklamlar : public engine::Component {
public:
    static inline const char* kNotLoadedLog = "Reklam Yüklenemdiği İçin Gösterilemedi";
    static inline const char* kShowingLog = "Reklam Gösteriliyor";

    static inline std::shared_ptr<engine::InterstitialAd> interstitialAd;
    static inline engine::Ref<Reklamlar> instance;

    bool test = false;
    std::string tam_ekran_ad_id;
    std::string tam_ekran_ad_test_id;
    std::string tam_ekran_ad_real_id;

    static int Sayac() { return sayac; }
    // Every write runs the display rule.
    static void Sayac(int value);

    // Shows the interstitial when it has loaded; otherwise logs that it could not.
    static void ShowInterstitialAd();
    void OnAdClose(engine::InterstitialAd& sender, const engine::AdClosedArgs& args);

    void Awake() override;
    void Start() override;

    static void ResetForNewRun();

private:
    static void OnSayacChanged();
    void GetInterstitialAds();
    static inline int sayac = 0;  // openings this run; never stored
};

}  // namespace yapboz
