/*
 * Each write to the counter checks whether an interstitial is due, and closing one requests
 * another load. Start picks the id, creates the advertisement, subscribes to its closing and then
 * loads it. The advertisement and the counter are static, so callers can count without holding the
 * component.
 */
#include "game/ads/Reklamlar.h"

#include "engine/core/Log.h"
#include "game/common/SingleInstance.h"

namespace yapboz {
using namespace engine;

void Reklamlar::Sayac(int value) {
    sayac = value;
    OnSayacChanged();
}

void Reklamlar::OnSayacChanged() {
    // The second test keeps out 0, which also divides by 3.
    if (sayac % 3 == 0 && sayac > 1) ShowInterstitialAd();
}

void Reklamlar::ShowInterstitialAd() {
    // Without the advertising object there is nothing loaded to show, which is the same case.
    if (!interstitialAd || !interstitialAd->IsLoaded()) {
        Log::Info(kNotLoadedLog);
        return;
    }
    interstitialAd->Show();
    Log::Info(kShowingLog);
}

void Reklamlar::OnAdClose(InterstitialAd& /*sender*/, const AdClosedArgs& /*args*/) {
    if (!interstitialAd) return;
    interstitialAd->Destroy();
    GetInterstitialAds();
}

void Reklamlar::GetInterstitialAds() {
    AdRequest request = Advertising::service().BuildDefaultRequest();
    interstitialAd->LoadAd(request);
}

void Reklamlar::Awake() { KeepSingleInstance(instance, this); }

void Reklamlar::Start() {
    // A copy that lost to the kept instance must not replace the shared advertisement.
    if (instance.get() != this) return;
    tam_ekran_ad_id = test ? tam_ekran_ad_test_id : tam_ekran_ad_real_id;
    Advertising::service().Initialize([] {});
    interstitialAd = Advertising::service().CreateInterstitial(tam_ekran_ad_id);
    // The handler may outlive this component, so it holds a Ref and does nothing once that is
    // empty.
    Ref<Reklamlar> self = this;
    interstitialAd->OnAdClosed.Subscribe([self](InterstitialAd& sender, const AdClosedArgs& args) {
        if (Reklamlar* r = self.get()) r->OnAdClose(sender, args);
    });
    GetInterstitialAds();
}

void Reklamlar::ResetForNewRun() {
    sayac = 0;
    interstitialAd.reset();
    instance.reset();
}

}  // namespace yapboz
