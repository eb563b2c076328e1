// Automation for the advertising: see whether an interstitial covers the game, close it as a
// child would (the close button, once it shows), and show one on demand for screenshots.
#include <string>

#include "app/ScriptRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Advertising.h"
#include "engine/platform/HouseAdvertising.h"
#include "game/ads/Reklamlar.h"

namespace yapboz {
using namespace engine;

namespace {

// The close button must appear within 5 s; a little more for the frame it shows in.
constexpr double kCloseButtonTimeout = 5.5;

Object* ActiveCloseButton(ScriptRunner& runner) {
    Object* o = runner.AnyObject(kHouseAdCloseButton);
    return o && o->activeInHierarchy() && !o->destroyPending() ? o : nullptr;
}

}  // namespace

void AddAdCommands(ScriptRunner& runner) {
    // Does nothing when no advertisement shows; otherwise waits for the close button and taps it.
    runner.AddCommand("close-ad", ArgCount(0, 0), [&runner](const ScriptRunner::Args&) {
        if (!Advertising::service().showing()) {
            runner.out() << "close-ad: no advertisement shows\n";
            return;
        }
        const double since = Time::unscaledTime();
        while (!ActiveCloseButton(runner)) {
            if (Time::unscaledTime() - since > kCloseButtonTimeout) throw ScriptError("the advertisement shows no close button");
            runner.Frame();
        }
        Object* close = ActiveCloseButton(runner);
        Vec2 at = runner.ScreenPositionOf(*close);
        runner.engine().PressOn(close);
        Input::QueuePointerMove(at);
        Input::QueuePointerDown(at);
        runner.Frame();
        Input::QueuePointerUp(at);
        runner.Frame();
        if (Advertising::service().showing()) throw ScriptError("the advertisement did not close");
        runner.out() << "close-ad: closed\n";
    });
    runner.AddCommand("expect ad", [](const ScriptRunner::Args& a) -> std::string {
        return a.size() == 1 && (a[0] == "shown" || a[0] == "hidden") ? std::string() : std::string("takes shown or hidden");
    }, [&runner](const ScriptRunner::Args& a) {
        runner.Expect(Advertising::service().showing() == (a[0] == "shown"));
    });
    // The display step on its own, as at a multiple of 3; the counter is left alone.
    runner.AddCommand("show-ad", ArgCount(0, 0), [](const ScriptRunner::Args&) { Reklamlar::ShowInterstitialAd(); });
    runner.AddCommand("print ad", ArgCount(0, 0), [&runner](const ScriptRunner::Args&) {
        const auto& ad = Reklamlar::interstitialAd;
        runner.out() << "ad: " << (Advertising::service().showing() ? "shown" : "hidden")
                     << ", loaded " << (ad && ad->IsLoaded() ? "yes" : "no") << ", unit " << (ad ? ad->unitId() : "none")
                     << ", counter " << Reklamlar::Sayac() << "\n";
    });
}

}  // namespace yapboz
