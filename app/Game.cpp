#include "app/Game.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StartTrace.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Host.h"
#include "engine/platform/HouseAdvertising.h"
#include "engine/platform/NotificationService.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiPicking.h"
#include "game/photos/PhotoPanels.h"
#include "game/scenes/AdObjects.h"
#include "game/scenes/GameRegistry.h"
#include "samples/DemoScenes.h"
#include "samples/ShowcaseScene.h"

#ifndef YAPBOZ_DEFAULT_RESOURCES
#define YAPBOZ_DEFAULT_RESOURCES "resources"
#endif

namespace yapboz {
using namespace engine;

Game::Game(Options options, std::ostream& out) : options_(std::move(options)), out_(out) {
    engine_ = std::make_unique<Engine>();
    Configure();
}

Game::~Game() {
    runner_.reset();
    engine_.reset();
    backend_.reset();
    Prefs::Close();
}

void Game::Configure() {
    Application::Reset();
    ResetGameState();
    Resources::SetRoot(options_.resources.empty() ? std::string(YAPBOZ_DEFAULT_RESOURCES) : options_.resources);
    // A second game on the same folder would save over this one's files: it does not start.
    const std::filesystem::path dataDir =
        options_.dataDir.empty() ? Prefs::DefaultDataDir() : std::filesystem::path(options_.dataDir);
    if (std::string error; !dataLock_.Acquire(dataDir, error)) startError_ = error;
    else Prefs::Open(dataDir);
    if (options_.platform == "android") Application::platform(RuntimePlatform::Android);
    else if (options_.platform == "desktop") Application::platform(RuntimePlatform::LinuxPlayer);
    Application::systemLanguage(options_.systemLanguage.empty() ? Application::DetectSystemLanguage() : options_.systemLanguage);
    Random::Seed(options_.seed ? *options_.seed
                               : static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
    if (!options_.now.empty()) {
        DateTime d;
        DateTime::Parse(options_.now, d);
        Application::SetClock(d, true);
    }
    InstallPlatformServices();
    PhotoSettings::offeredAtStart = options_.addPhoto;

    if (!options_.headless && startError_.empty()) {
        WindowOptions w;
        w.width = options_.windowWidth;
        w.height = options_.windowHeight;
        w.fullscreen = options_.fullscreen;
        backend_ = CreateWindowBackend(w);
        // A script runs headless as well (its screenshots say they were skipped); a game to play
        // without a window would run for ever with nobody able to see it or stop it.
        if (!backend_ && options_.script.empty())
            startError_ = "could not open a window of " + std::to_string(w.width) + "x" + std::to_string(w.height) +
                          " (the log says why); --headless runs without one";
    }
    TraceStart(backend_ ? "window open" : "no window");
    if (!backend_) backend_ = std::make_unique<HeadlessBackend>();
    // Until the player chooses, the screen decides how fine the pictures are.
    QualitySettings::SetQualityLevel(QualitySettings::DefaultLevelForScreenHeight(Screen::height()));
    engine_->draw = [this] { backend_->Draw(); };
    InstallUiPicker(*engine_);

    runner_ = std::make_unique<ScriptRunner>(*engine_, [this] { Frame(); }, out_);
    runner_->loadScene = [](const std::string& name) {
        if (!OpenScene(name)) throw ScriptError("no scene named \"" + name + "\"");
    };
    runner_->uiScreenPosition = [](Object& o) { return UiScreenPosition(o); };
    // Headless there is nothing to photograph: the line says so and the script goes on, so one
    // script serves both the headless tests and the windowed run that takes the picture.
    runner_->AddCommand("screenshot", ArgCount(1, 1), [this](const ScriptRunner::Args& a) {
        if (backend_->headless()) {
            out_ << "screenshot skipped (headless): " << a[0] << "\n";
            return;
        }
        if (!backend_->Screenshot(a[0])) throw ScriptError("cannot take a screenshot into " + a[0]);
        out_ << "screenshot: " << a[0] << "\n";
    });
    AddGameCommands(*this, *runner_);
    RegisterGame(*engine_);
    // Scenes that serve tests and measuring sit beside the game, reachable by name only.
    RegisterDemoScenes(*engine_);
    RegisterShowcaseScene(*engine_);
}

// The desktop stands in for the phone's services: the house interstitial for the advertising
// library, and with --platform android a record of what the notification service was asked.
void Game::InstallPlatformServices() {
    HouseAdOptions ads;
    ads.neverLoads = options_.adLoadSeconds < 0;
    ads.loadSeconds = ads.neverLoads ? 0 : options_.adLoadSeconds;
    ads.content = HouseAdContentNow;
    Advertising::Install(std::make_unique<HouseAdvertising>(std::move(ads)));
    UseTestAds(options_.adsTest);
    if (Application::platform() == RuntimePlatform::Android)
        LocalNotifications::Install(std::make_unique<RecordingNotifications>(Prefs::file().parent_path() / "notifications.log"));
    else
        LocalNotifications::Install(std::make_unique<NoNotifications>());
}

void Game::Frame() {
    float dt = backend_->BeginFrame();
    engine_->Frame(dt);
    MaybeScreenshot();
}

void Game::MaybeScreenshot() {
    if (screenshotTaken_ || options_.screenshotAfter < 0 || Time::unscaledTime() < options_.screenshotAfter) return;
    screenshotTaken_ = true;
    if (!backend_->Screenshot(options_.screenshotFile)) Log::Error("could not take a screenshot into " + options_.screenshotFile);
}

void Game::Start() {
    engine_->LoadFirstScene(kStartScene);
    TraceStart("start scene built");
    if (options_.scene.empty()) return;
    // The start scene gets its first frame, as on a device, before the player opens anything; it
    // is not drawn, as nobody would see it: the first picture on the screen is the scene asked for.
    auto draw = std::move(engine_->draw);
    engine_->draw = nullptr;
    Frame();
    engine_->draw = std::move(draw);
    TraceStart("start scene's first frame run");
    if (!OpenScene(options_.scene)) {
        Log::Error("no scene named \"" + options_.scene + "\"");
        return;
    }
    engine_->FinishPendingLoads();
    TraceStart("scene asked for built");
}

int Game::RunScript() {
    std::string text;
    std::error_code ec;
    if (options_.script != "-" && std::filesystem::is_directory(options_.script, ec)) {
        out_ << "error: cannot read script " << options_.script << ": it is a folder\n";
        return 2;
    }
    if (options_.script == "-") {
        std::ostringstream ss;
        ss << std::cin.rdbuf();
        text = ss.str();
    } else {
        std::ifstream in(options_.script, std::ios::binary);
        if (!in) {
            out_ << "error: cannot read script " << options_.script << "\n";
            return 2;
        }
        std::ostringstream ss;
        ss << in.rdbuf();
        if (in.bad()) {
            out_ << "error: cannot read script " << options_.script << "\n";
            return 2;
        }
        text = ss.str();
    }
    std::vector<ScriptLine> lines;
    std::string error;
    if (!runner_->Parse(text, lines, error)) {
        out_ << "error: " << error << "\n";
        return 2;
    }
    Start();
    if (!options_.scene.empty() && engine_->activeScene().name != options_.scene) {
        out_ << "error: scene \"" << options_.scene << "\" could not be opened\n";
        return 2;
    }
    return runner_->Run(lines);
}

int Game::Run() {
    if (!startError_.empty()) {
        std::cerr << "yapboz: " << startError_ << "\n";
        return 2;
    }
    if (!options_.script.empty()) {
        if (!RunsInBrowser()) return RunScript();
        // A page shows nothing until the script gives it back, so the script runs unattended; then
        // the game plays on in the page, which reads the outcome from the last line.
        backend_->Unattended(true);
        int code = RunScript();
        backend_->Unattended(false);
        out_ << "script exit: " << code << std::endl;
        if (engine_->activeScene().name.empty()) Start();  // a script that could not start
    } else {
        Start();
    }
    RunMainLoop([this] { Frame(); });
    return 0;
}

}  // namespace yapboz
