#pragma once
// The advertising service the game shows full-screen (interstitial) advertisements through. It
// belongs to the platform: a house interstitial on the desktop, the phone's advertising library on
// Android (docs/android.md). The game sees only the operations below.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {

// A request for an advertisement. The game only ever sends the default one: no targeting, no
// keywords, no extras. Settings that hold for every request (for a game for small children) are
// the service's, set once when it is initialised.
struct AdRequest {};

struct AdClosedArgs {};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;

    const std::string& unitId() const { return unitId_; }
    // Starts loading; a load already under way or finished is replaced by this one.
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Covers the game with the loaded advertisement; does nothing when none has loaded.
    virtual void Show() = 0;
    // Lets go of the shown (or loaded) advertisement. The object stays usable: LoadAd may follow.
    virtual void Destroy() = 0;

    // Raised when the advertisement has been closed (close button or back key).
    Event<InterstitialAd&, const AdClosedArgs&> OnAdClosed;

protected:
    explicit InterstitialAd(std::string unitId) : unitId_(std::move(unitId)) {}

private:
    std::string unitId_;
};

class AdvertisingService {
public:
    virtual ~AdvertisingService() = default;

    // Once per run, before the first interstitial; `onComplete` may run later or never.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    AdRequest BuildDefaultRequest() const { return AdRequest{}; }

    // For automation and tests: whether an advertisement covers the game now, and the child's
    // way out of it (false when none shows).
    virtual bool showing() const = 0;
    virtual bool CloseShown() = 0;
};

// A service that never fills a request, for runs that show no advertisements.
class NoAdvertising : public AdvertisingService {
public:
    void Initialize(std::function<void()> onComplete) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    bool showing() const override { return false; }
    bool CloseShown() override { return false; }
};

class Advertising {
public:
    // The service of this run; NoAdvertising until one is installed.
    static AdvertisingService& service();
    static void Install(std::unique_ptr<AdvertisingService> service);
};

}  // namespace engine
