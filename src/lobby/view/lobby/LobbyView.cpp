/*
 * Runs the lobby screen from construction to disposal: its services and hosted sub-screens, its
 * asset bundles, its music player and its stock of page views built ahead. Injection has to come
 * before resource registration and layout completion, because the variant flag read there decides
 * the page size, the bundles and the page types to stock. Layout completion then reads the page
 * types, fills the pools and builds the list. While the lobby lives, page views move between the
 * pools and whoever takes them; disposal empties the pools before the base view is torn down.
 */
#include "lobby/view/lobby/LobbyView.h"

#include "core/error/ErrorReporting.h"
#include "core/signals/BaseSignal.h"
#include "core/view/DisplayFactories.h"
#include "lobby/layout/extensions/LobbyCardSkeleton.h"
#include "lobby/view/lobby/ILobbyControls.h"
#include "lobby/view/lobby/LobbyPageView.h"
#include "lobby/view/lobby/NullLobbyControls.h"
#include "platform/error/Error.h"
#include "platform/inject/Injector.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceManager.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "resources/sounds/MiniSoundManager.h"
#include "resources/sounds/ResourceBundleSounds.h"
#include "resources/sounds/SoundManager.h"
#include "screen/layout/AssetMediator.h"
#include "server/model/VTGSlotsPlayerModel.h"

namespace lumi {
namespace {

// The lobby alive now; set by its constructor, cleared by its disposal.
LobbyView* live = nullptr;

// The extra bundles, loaded with the lobby in this order.
constexpr const char* kExtraBundles[] = {"BlackjackCards",  "SlotsTallCards", "TournamentCards",
                                         "VideoPokerCards", "Music",          "LobbyAdCards"};

}  // namespace

LobbyView::LobbyView(std::optional<std::string> showSpecific, int32_t showSpecId)
    : showSpecific_(std::move(showSpecific)), showSpecId_(showSpecId) {
    // Throwing here leaves the first lobby registered: a destructor does not run for an object
    // whose constructor threw.
    if (live) throw Error(SINGLETON_ERROR);
    live = this;
    setName(std::string(NAME));
    setLayoutName(std::string(LAYOUT));
    nullControls_ = std::make_unique<NullLobbyControls>();
    pageChanged_ = std::make_shared<BaseSignal>("pageChangedSignal");
    specSelected_ = std::make_shared<BaseSignal>("specSelectedSignal");
    gameSelected_ = std::make_shared<BaseSignal>("gameSelectedSignal");
}

LobbyView::~LobbyView() {
    // Covers a lobby released without dispose(). The comparison is needed because dispose()
    // already gives up the place, so a newer lobby may hold it by the time this destructor runs.
    if (live == this) live = nullptr;
}

std::shared_ptr<LobbyView> LobbyView::instance() {
    if (!live) return nullptr;
    // The static pointer keeps nothing alive; the caller gets shared ownership from the object
    // itself.
    return std::dynamic_pointer_cast<LobbyView>(live->sharedFromThis());
}

const std::vector<std::pair<std::string, int>>& LobbyView::poolTable(bool pmx) {
    static const std::vector<std::pair<std::string, int>> table = {
        {"Featured", 1}, {"Item", 2}, {"Shorts", 2}, {"Talls", 4}, {"Tournament", 1}};
    static const std::vector<std::pair<std::string, int>> second = {{"Front", 1}, {"Skeletons", 4}};
    return pmx ? second : table;
}

void LobbyView::inject(Injector& in) {
    BaseLayoutView::inject(in);
    in.fill(factories_);
    in.fill(sounds_);
    in.fill(resources_);
    in.fill(player_);
    // Held weakly, so postConstruct() must lock it and makes no tournament pop-up if the injector
    // is gone by then.
    injector_ = in.shared_from_this();
    Value pmx;
    if (in.fill(pmx, "isPMX")) pmx_ = pmx.asBool().value_or(false);
    // Together these two give the width of a card slot: 1200 / 3 = 400, or 880 / 2 = 440 in the
    // second variant.
    pageWidth_ = pmx_ ? 880 : 1200;
    itemsPerPage_ = pmx_ ? 2 : 3;
    if (!factories_) return;
    // The hosted sub-screens; a library not linked yet leaves its host empty.
    auto make = [&](std::string_view className) -> std::shared_ptr<BaseLayoutView> {
        // Asking first keeps an unregistered class from reaching make(). The cast below gives null
        // for an object that is not a layout view, so that host stays empty too.
        if (!factories_->has(className)) return nullptr;
        return std::dynamic_pointer_cast<BaseLayoutView>(factories_->make(className, in));
    };
    if ((controls_ = make(CONTROLS_CLASS))) addSubView("Controls", controls_);
    if ((dailySpin_ = make(DAILY_SPIN_CLASS))) addSubView("DailySpin", dailySpin_);
}

void LobbyView::postConstruct() {
    // Once the lobby's own services are there, the pop-up that lists the player's tournaments.
    if (!pmx_ && factories_ && factories_->has(MY_TOURNAMENTS_CLASS)) {
        if (auto in = injector_.lock()) {
            myTournaments_ = std::dynamic_pointer_cast<BaseLayoutView>(factories_->make(MY_TOURNAMENTS_CLASS, *in));
            if (myTournaments_) addSubView("MyTournaments", myTournaments_);
        }
    }
    BaseLayoutView::postConstruct();
}

ILobbyControls& LobbyView::controlsView() const {
    // The cast gives null both without a HUD view and for one that does not implement the
    // interface. The fallback exists from construction on, so the returned reference is valid in
    // either case.
    if (auto* hud = dynamic_cast<ILobbyControls*>(controls_.get())) return *hud;
    return *nullControls_;
}

void LobbyView::registerResources(const std::shared_ptr<ResourceBundle>&) {
    if (pmx_) {
        for (const char* bundle : {"Music", "LobbyAdCards"}) registerBundle(bundle);
        return;
    }
    for (const char* bundle : kExtraBundles) registerBundle(bundle);
}

void LobbyView::layoutComplete() {
    // The order matters. setPageWidth(), called while the list is built, places the arrows, so
    // they are fetched first. Both the pools and the list depend on the "Pages" object:
    // makePageView() takes the slot kinds from it, and buildList() registers one renderer factory
    // per key.
    startMusic();
    takeArrows();
    pages_ = assetMediator() ? assetMediator()->getObject("Pages") : Value();
    primePools();
    buildList();
}

void LobbyView::startMusic() {
    // With a player already made, a repeated call stops here and takes no second reference on the
    // music bundle.
    if (!sounds_ || music_) return;
    music_ = sounds_->createMiniSoundManager(MUSIC);
    if (player_ && player_->settings()) {
        music_->setSoundVolume(player_->settings()->soundVolume());
        music_->setMusicVolume(player_->settings()->musicVolume());
    }
    // One reference of its own on the music bundle: the player and the reference outlive the
    // lobby, and the game that takes the player over gives the reference back.
    const auto bundle = resources_ ? resources_->findResourceBundle(MUSIC) : nullptr;
    if (!bundle) return;
    bundle->incrementReferenceCount();
    // Stays a default value when the bundle has no "Sounds" JSON or its data is not an object; the
    // player is then loaded with that.
    Value list;
    if (const auto sounds = bundle->getJSON("Sounds")) {
        if (const auto object = sounds->data().asObject()) list = object->get("sound");
    }
    music_->loadSoundListFromData(list, Value());
    sounds::BaseSoundManager::Bundles bundles;
    bundles.emplace(std::string(MUSIC), std::make_shared<sounds::ResourceBundleSounds>(bundle));
    music_->setResourceBundles(std::move(bundles));
}

void LobbyView::dispose() {
    if (disposing_) return;
    // Set before any teardown: a page view handed back from now on is disposed at once by
    // returnPageView() instead of refilling pools that are being emptied. It also turns a repeated
    // dispose() into a no-op.
    disposing_ = true;
    if (live == this) live = nullptr;
    emptyPools();
    for (const auto& skeleton : skeletonCards_) skeleton->dispose();
    skeletonCards_.clear();
    BaseLayoutView::dispose();
}

std::shared_ptr<LobbyPageView> LobbyView::takePageView(const std::string& pageType) {
    auto found = pools_.find(pageType);
    if (found != pools_.end()) {
        if (auto view = found->second.pool.get()) {
            // Counted down only when the pool really gave a view, so the size matches what waits
            // there. "Talls" starts with 4: four takes leave 0, a fifth builds a new view without
            // touching the count, and returning all five leaves 5.
            --found->second.size;
            return view;
        }
    }
    return makePageView(pageType);
}

std::shared_ptr<LobbyPageView> LobbyView::makePageView(const std::string& pageType) {
    std::vector<std::string> slotKinds;
    if (const auto pages = pages_.asObject()) {
        if (const auto kinds = pages->get(pageType).asArray()) {
            // An entry that is not text becomes an empty kind instead of being skipped, so entry i
            // still describes slot i. A page type missing from "Pages" gives an empty list.
            for (std::size_t i = 0; i < kinds->size(); ++i)
                slotKinds.push_back(std::string(kinds->at(i).asString().value_or("")));
        }
    }
    auto view = std::make_shared<LobbyPageView>(std::static_pointer_cast<LobbyView>(sharedFromThis()), pageType,
                                                std::move(slotKinds));
    // A bundle without the type's layout gives empty pages of that type; said once a lobby.
    if (view->buildError() && reportedPageTypes_.insert(pageType).second) {
        ErrorReporting::current().reportClientError("LobbyView", *view->buildError(), std::nullopt, std::nullopt,
                                                    Value::null());
    }
    return view;
}

void LobbyView::returnPageView(const std::shared_ptr<LobbyPageView>& view) {
    if (!view) return;
    view->removeFromParent();
    if (disposing_) {
        view->dispose();
        return;
    }
    // The key is the view's own type, so it goes back where takePageView() looks for it. The
    // lookup creates the pool for a type that was never built ahead.
    auto& entry = pools_[view->typeName()];
    entry.pool.put(view);
    ++entry.size;
}

int LobbyView::pooledPageViews(const std::string& pageType) const {
    const auto found = pools_.find(pageType);
    return found == pools_.end() ? 0 : found->second.size;
}

void LobbyView::primePools() {
    for (const auto& [type, count] : poolTable(pmx_)) {
        auto& entry = pools_[type];
        for (int i = 0; i < count; ++i) {
            entry.pool.put(makePageView(type));
            ++entry.size;
        }
    }
}

void LobbyView::emptyPools() {
    for (auto& [type, entry] : pools_) {
        while (auto view = entry.pool.get()) view->dispose();
        entry.size = 0;
    }
    pools_.clear();
}

}  // namespace lumi
