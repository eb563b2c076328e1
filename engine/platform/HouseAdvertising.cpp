/*
 * Plays out an interstitial advertisement inside the engine's own UI, with a timer in place of a
 * network. The service hands out advertisements and remembers them weakly, so the caller's pointer
 * decides how long one lives. Each goes through LoadAd, a wait until IsLoaded, then Show, which
 * uses up the load and builds the object tree; another Show needs another LoadAd. While the tree
 * stands, the game is paused and the keys are captured, and RemoveView undoes both. The close
 * button, the back key and CloseShown all end in Close, which raises OnAdClosed.
 */
#include "engine/platform/HouseAdvertising.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace engine {
namespace {

// Above every canvas the game makes.
constexpr int kAdSortingOrder = 32000;
// Colours of a store advertisement, deliberately unlike the game's sky and grass.
constexpr Color kBackdrop{0.07f, 0.08f, 0.11f, 1};
constexpr Color kBadge{1.0f, 0.80f, 0.05f, 1};
constexpr Color kCard{1, 1, 1, 1};
constexpr Color kHeaderColour{0.13f, 0.40f, 0.93f, 1};
constexpr Color kTile{0.90f, 0.91f, 0.94f, 1};
constexpr Color kInk{0.08f, 0.08f, 0.10f, 1};
constexpr Color kGrey{0.40f, 0.42f, 0.47f, 1};
constexpr Color kWhite{1, 1, 1, 1};
// Slack for time comparisons, so a sum of floating-point seconds that lands a hair short of its
// mark still counts as reached.
constexpr double kEpsilon = 1e-9;
constexpr const char* kBoldFont = "Fonts/LiberationSans-Bold";

class HouseInterstitial;

// The shown advertisement's root object: brings up the close button in time and closes on the
// back key.
class HouseInterstitialView : public Component {
public:
    // Weak, so the view never keeps its advertisement alive; once the owner lets go, the
    // destructor takes the view down.
    std::weak_ptr<HouseInterstitial> ad;
    Ref<Object> closeButton;
    double closeAt = 0;

    void Update() override;
    // Gives the keys back even when the root is destroyed by something other than RemoveView.
    void OnDestroy() override { Input::captureKeys(false); }
};

class HouseInterstitial : public InterstitialAd, public std::enable_shared_from_this<HouseInterstitial> {
public:
    HouseInterstitial(std::string unitId, const HouseAdOptions& options)
        : InterstitialAd(std::move(unitId)), options_(options) {}
    // Takes the view down without raising OnAdClosed, as Destroy does; only Close reports to the
    // game.
    ~HouseInterstitial() override {
        if (view_) RemoveView();
    }

    // Every call restarts the wait: with loadSeconds 2, a request at 10 s is loaded at 12 s, but
    // asking again at 11 s moves that to 13 s.
    void LoadAd(const AdRequest&) override {
        requested_ = true;
        requestedAt_ = Time::unscaledTime();
    }
    bool IsLoaded() const override {
        return requested_ && !options_.neverLoads && !isShowing() &&
               Time::unscaledTime() >= requestedAt_ + options_.loadSeconds - kEpsilon;
    }
    void Show() override {
        if (!IsLoaded()) return;
        requested_ = false;  // the loaded advertisement is used up by showing it
        BuildView();
    }
    void Destroy() override {
        RemoveView();
        requested_ = false;
    }

    // A root already marked for destruction counts as gone, so a second Close in the same frame
    // does nothing and OnAdClosed is raised once per showing.
    bool isShowing() const { return view_ && !view_->destroyPending(); }

    // The child's way out: the close button or the back key.
    void Close() {
        if (!isShowing()) return;
        // The view goes first, so a handler of OnAdClosed finds the game running again and may
        // call LoadAd at once.
        RemoveView();
        OnAdClosed.Raise(*this, AdClosedArgs{});
    }

private:
    void BuildView();
    void RemoveView() {
        // Qualified because the member Destroy() hides the engine's free function here.
        if (Object* v = view_.get()) engine::Destroy(v);
        if (view_ && Engine::HasCurrent()) Engine::Current().Pause(false);
        view_.reset();
        Input::captureKeys(false);
    }

    HouseAdOptions options_;
    bool requested_ = false;
    double requestedAt_ = 0;
    Ref<Object> view_;
};

// Runs during the pause because BuildView lets the root do so, and uses unscaled time for the
// button's delay. The back key is looked at every frame, so it works before the button appears.
void HouseInterstitialView::Update() {
    if (Object* close = closeButton.get(); close && !close->activeSelf() && Time::unscaledTime() >= closeAt - kEpsilon)
        close->SetActive(true);
    if (Input::ConsumeKeyDown(KeyCode::Escape))
        if (auto a = ad.lock()) a->Close();
}

// With equal anchors, size is the element's own size; with spread anchors it is added to the
// stretched parent, so {0, 0} fills the parent exactly.
Object* Element(const std::string& name, Object* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
                Vec2 size) {
    Object* o = Object::Create(name, parent);
    o->AddComponent<RectTransform>()->Set(anchorMin, anchorMax, pivot, position, size);
    return o;
}

// Takes no presses by default, leaving them to the backdrop; a box meant to be pressed must switch
// raycastTarget back on.
Object* Box(const std::string& name, Object* parent, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size, Color color) {
    Object* o = Element(name, parent, anchor, anchor, pivot, position, size);
    auto* image = o->AddComponent<UIImage>();
    image->color = color;
    image->raycastTarget = false;
    return o;
}

// Fills the parent but is 24 units narrower, which leaves 12 free on each side.
RichText* Label(const std::string& name, Object* parent, const std::string& text, float fontSize, Color color,
                const HouseAdContent& content) {
    Object* o = Element(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-24, 0});
    auto* label = o->AddComponent<RichText>();
    if (content.font) label->font(content.font);
    label->isRightToLeftText(content.rightToLeft);
    label->text(text);
    label->fontSize = fontSize;
    label->color = color;
    label->wordWrap = true;
    return label;
}

void HouseInterstitial::BuildView() {
    // Asked for at each showing, so the texts and pictures are those of the moment; without a
    // callback the advertisement comes up blank but can still be closed.
    HouseAdContent content = options_.content ? options_.content() : HouseAdContent{};

    Object* root = Object::Create(kHouseAdObject);
    DontDestroyOnLoad(root);
    // As on a phone, where the advertisement takes the screen from the game: the game holds
    // still under it and goes on where it was when it closes.
    root->runsWhilePaused(true);
    Engine::Current().Pause(true);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = kAdSortingOrder;

    // The backdrop covers the whole screen and takes every press, so nothing under it reacts.
    Object* backdrop = Element("reklam_zemin", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0});
    auto* shade = backdrop->AddComponent<UIImage>();
    shade->color = kBackdrop;
    shade->raycastTarget = true;

    Object* badge = Box("reklam_etiketi", root, {0, 1}, {0, 1}, {36, -36}, {520, 100}, kBadge);
    RichText* badgeText = Label("reklam_etiketi_yazi", badge, content.badge, 54, kInk, content);
    badgeText->wordWrap = false;
    // Bold replaces only the plain font; one supplied for the language's script stays.
    if (!content.font) badgeText->font(Resources::LoadFont(kBoldFont));

    Object* card = Box("reklam_kart", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {1240, 720}, kCard);
    Object* header = Element("reklam_baslik", card, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 160});
    header->AddComponent<UIImage>()->color = kHeaderColour;
    header->GetComponent<UIImage>()->raycastTarget = false;
    Label("reklam_baslik_yazi", header, content.headline, 62, kWhite, content);

    const std::size_t shown = std::min<std::size_t>(3, content.pictures.size());
    for (std::size_t i = 0; i < shown; ++i) {
        // Centres the row whatever its length: three tiles sit at -390, 0 and 390, two at -195 and
        // 195, one at 0. Tiles 350 wide leave gaps of 40.
        float x = (static_cast<float>(i) - (static_cast<float>(shown) - 1) * 0.5f) * 390;
        Object* tile = Box("reklam_resim_" + std::to_string(i + 1), card, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, -10},
                           {350, 350}, kTile);
        auto image = Resources::LoadPicture(content.pictures[i]);
        // A picture that cannot be loaded leaves its tile empty, and the others keep their places.
        if (!image || image->empty()) continue;
        Object* pic = Element("resim", tile, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {310, 310});
        auto* ui = pic->AddComponent<UIImage>();
        ui->sprite = Sprite::Make(image, 100, content.pictures[i]);
        ui->preserveAspect = true;
        ui->raycastTarget = false;
    }
    Object* footer = Element("reklam_alt", card, {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {0, 120});
    Label("reklam_alt_yazi", footer, content.footer, 48, kGrey, content);

    // Top right, never moving; hidden until its time comes.
    Object* close = Box(kHouseAdCloseButton, root, {1, 1}, {1, 1}, {-36, -36}, {kHouseAdCloseSize, kHouseAdCloseSize},
                        kWhite);
    // Box switched this off; without it a press would miss the button and land on the backdrop.
    close->GetComponent<UIImage>()->raycastTarget = true;
    auto* button = close->AddComponent<Button>();
    // A strong pointer held by the click handler would keep the advertisement alive after its
    // owner dropped it. weak_from_this works only because CreateInterstitial makes the object with
    // make_shared.
    std::weak_ptr<HouseInterstitial> self = weak_from_this();
    button->AddClick([self] {
        if (auto a = self.lock()) a->Close();
    });
    Object* cross = Element("reklam_kapat_yazi", close, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0});
    auto* x = cross->AddComponent<RichText>();
    x->font(Resources::LoadFont(kBoldFont));
    x->text("X");
    x->fontSize = 120;
    x->color = kInk;
    close->SetActive(false);

    auto* view = root->AddComponent<HouseInterstitialView>();
    view->ad = self;
    view->closeButton = close;
    // The delay is capped: 3 stays 3 seconds, 8 becomes 5.
    view->closeAt = Time::unscaledTime() + std::min(options_.closeAfterSeconds, 5.0);
    view_ = root;
    Input::captureKeys(true);
}

}  // namespace

HouseAdvertising::HouseAdvertising(HouseAdOptions options) : options_(std::move(options)) {}

void HouseAdvertising::Initialize(std::function<void()> onComplete) {
    // Nothing to wait for, so the callback runs before Initialize returns.
    if (onComplete) onComplete();
}

std::shared_ptr<InterstitialAd> HouseAdvertising::CreateInterstitial(const std::string& unitId) {
    auto ad = std::make_shared<HouseInterstitial>(unitId, options_);
    // Drops entries whose advertisements are gone, so the list does not grow with each one made.
    std::erase_if(made_, [](const std::weak_ptr<InterstitialAd>& w) { return w.expired(); });
    made_.push_back(ad);
    return ad;
}

// The cast holds because made_ is filled only by CreateInterstitial, which makes nothing but
// HouseInterstitial.
bool HouseAdvertising::showing() const {
    for (const auto& w : made_)
        if (auto ad = w.lock(); ad && static_cast<HouseInterstitial&>(*ad).isShowing()) return true;
    return false;
}

bool HouseAdvertising::CloseShown() {
    for (const auto& w : made_)
        if (auto ad = w.lock(); ad && static_cast<HouseInterstitial&>(*ad).isShowing()) {
            static_cast<HouseInterstitial&>(*ad).Close();
            // Leaves the loop right after Close: an OnAdClosed handler may create another
            // advertisement, which changes made_ and would invalidate the iteration.
            return true;
        }
    return false;
}

}  // namespace engine
