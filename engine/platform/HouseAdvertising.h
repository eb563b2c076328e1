#pragma once
// The desktop's advertising service: a house interstitial, an advertisement for the game's own
// other puzzles made from its own pictures. It loads after a set delay (or never), covers the
// whole screen above everything while it shows, and lets nothing under it react: it takes every
// press and, as on a phone, the keys. Its close button sits in the top right corner and appears
// after `closeAfterSeconds`; the back key closes it at any time. It draws nothing headless but
// behaves the same, so scripts can check and close it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Resources.h"
#include "engine/platform/Advertising.h"

namespace engine {

// What the advertisement shows; the game fills it at the moment it is shown.
struct HouseAdContent {
    std::string badge;                  // the word that marks it as an advertisement
    std::string headline;
    std::string footer;
    std::vector<std::string> pictures;  // resource paths; three are shown
    std::shared_ptr<FontAsset> font;    // for the language's script; empty: the plain font
    bool rightToLeft = false;
};

struct HouseAdOptions {
    bool neverLoads = false;
    double loadSeconds = 2;          // from the load request to loaded
    double closeAfterSeconds = 3;    // from showing to the close button appearing (at most 5)
    std::function<HouseAdContent()> content;
};

// Names of the shown advertisement's objects, for scripts and tests.
inline constexpr const char* kHouseAdObject = "reklam_interstitial";
inline constexpr const char* kHouseAdCloseButton = "reklam_kapat";
// Side of the close button in canvas units at the 1920x1080 reference.
inline constexpr float kHouseAdCloseSize = 160;

class HouseAdvertising : public AdvertisingService {
public:
    explicit HouseAdvertising(HouseAdOptions options);

    void Initialize(std::function<void()> onComplete) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    bool showing() const override;
    bool CloseShown() override;

    const HouseAdOptions& options() const { return options_; }

private:
    HouseAdOptions options_;
    std::vector<std::weak_ptr<InterstitialAd>> made_;
};

}  // namespace engine
