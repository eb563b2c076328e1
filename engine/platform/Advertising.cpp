/*
 * Holds the advertising service of the run, with a do-nothing default so that callers need no null
 * check. Install swaps the service and service() hands out the current one.
 */
#include "engine/platform/Advertising.h"

namespace engine {
namespace {

class NeverLoaded : public InterstitialAd {
public:
    explicit NeverLoaded(std::string unitId) : InterstitialAd(std::move(unitId)) {}
    void LoadAd(const AdRequest&) override {}
    bool IsLoaded() const override { return false; }
    void Show() override {}
    void Destroy() override {}
};

// A function-local static is built on first use, so it is ready even during static initialisation
// elsewhere.
std::unique_ptr<AdvertisingService>& InstalledAdvertising() {
    static std::unique_ptr<AdvertisingService> s = std::make_unique<NoAdvertising>();
    return s;
}

}  // namespace

void NoAdvertising::Initialize(std::function<void()> onComplete) {
    if (onComplete) onComplete();
}

std::shared_ptr<InterstitialAd> NoAdvertising::CreateInterstitial(const std::string& unitId) {
    return std::make_shared<NeverLoaded>(unitId);
}

AdvertisingService& Advertising::service() { return *InstalledAdvertising(); }

void Advertising::Install(std::unique_ptr<AdvertisingService> service) {
    // Destroys the previous service, so references from service() end here. Null restores the
    // default.
    InstalledAdvertising() = service ? std::move(service) : std::make_unique<NoAdvertising>();
}

}  // namespace engine
