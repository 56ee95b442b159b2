/*
 * Runs session steps against fakes, so that a test controls each service answer and the passing of
 * time. The bed's constructor maps the fakes, models, scheduler and timers into one injector, and
 * the test reaches the same objects through the bed's fields. Fakes built on the shared log append
 * to it in call order, which lets a test check the sequence across services. Some fakes answer
 * inside the call, as their flags or content say; others hold the callbacks until the test
 * answers. Time moves only when the test moves it, through frame(), frames(), advance() or the
 * clocks themselves.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/controller/IStatsController.h"
#include "core/model/PlayerEventModel.h"
#include "core/process/SingleInstanceProcess.h"
#include "core/schedule/ProcessManager.h"
#include "core/service/IAppRatingService.h"
#include "core/service/IFacebookService.h"
#include "core/service/NullProductStoreService.h"
#include "core/service/IResourceCache.h"
#include "core/service/IResourceManager.h"
#include "core/service/IiAdAttributionService.h"
#include "core/service/NullAdService.h"
#include "core/util/PreloaderProgressTracker.h"
#include "core/view/DisplayFactories.h"
#include "core/view/ViewLayerManager.h"
#include "platform/clock/FrameClock.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/inject/Injector.h"
#include "platform/time/FakeClock.h"
#include "platform/time/WallClockTimers.h"
#include "platform/ui/LayoutGroup.h"
#include "server/model/LoginModel.h"
#include "server/model/ProgressTrackerModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/EncryptedStorage.h"
#include "server/service/ILoginService.h"
#include "server/service/IPlayerService.h"
#include "server/service/IStatusService.h"
#include "server/service/IVTGService.h"
#include "src/server/support/PlayerServiceBed.h"
#include "src/server/support/SessionServiceFakes.h"
#include "src/server/support/SpecStoreFixture.h"
#include "support/FakeEncryptedByteStore.h"

namespace lumi::testing {

// Holds the callbacks of the latest request until the test answers it. Both requests share one
// pair of slots, so an upgradeStaticDataVersion made while a ping is still open replaces the
// ping's callbacks, and that ping can no longer be answered.
class FakeStatus : public IStatusService {
public:
    explicit FakeStatus(Log& log) : log_(log) {}
    void ping(ServiceCallback success, ServiceCallback failure) override {
        log_.push_back("ping");
        success_ = std::move(success);
        failure_ = std::move(failure);
    }
    void upgradeStaticDataVersion(ServiceCallback success, ServiceCallback failure) override {
        log_.push_back("upgradeStaticDataVersion");
        success_ = std::move(success);
        failure_ = std::move(failure);
    }
    // The slot is emptied before the callback runs, so a second succeed() without a new request
    // does nothing, and a handler may issue the next request from inside the callback. The
    // opposite callback stays held until a later request replaces it.
    void succeed() { call(success_, std::vector<Value>{}); }
    void fail() { call(failure_, std::vector<Value>{}); }

private:
    Log& log_;
    ServiceCallback success_, failure_;
};

// Resources by path: a scripted value loads at once, a path without one fails at once.
class FakeResources : public IResourceManager {
public:
    explicit FakeResources(Log& log) : log_(log) {}
    void loadResource(const std::string& path, ResourceKind, std::function<void(const Value&)> loaded,
                      std::function<void()> failed) override {
        log_.push_back("load " + path);
        const auto it = content.find(path);
        // Either callback runs before loadResource returns. The loaded handler receives a
        // reference into content, so it must not erase that entry while it still reads the value.
        if (it != content.end()) {
            loaded(it->second);
        } else if (failed) {
            failed();
        }
    }
    void unloadResource(const std::string& path, ResourceKind) override { log_.push_back("unload " + path); }

    // Looked up afresh on each load, so a test can let a path fail first, add its entry, and have
    // a retry of the same path succeed.
    std::map<std::string, Value> content;

private:
    Log& log_;
};

// Remembers the two versions it is given but stores no resources: hasResource() stays false even
// after cacheResource(). load() and update() succeed within the call and drop their failure
// callback, so this fake cannot drive a step into its cache failure path.
class FakeCache : public IResourceCache {
public:
    explicit FakeCache(Log& log) : log_(log) {}
    const std::optional<std::string>& version() const override { return version_; }
    void setVersion(std::optional<std::string> v) override { version_ = std::move(v); }
    const std::optional<std::string>& staticDataVersion() const override { return staticDataVersion_; }
    void setStaticDataVersion(std::optional<std::string> v) override { staticDataVersion_ = std::move(v); }
    void load(const Value&, std::function<void()> success, std::function<void()>) override {
        log_.push_back("cache load");
        if (success) success();
    }
    void update(const Value&, std::function<void()> success, std::function<void()>) override {
        log_.push_back("cache update");
        if (success) success();
    }
    // "items" gives "items.amf". If that result is loaded unchanged through FakeResources, the key
    // in content has to be "items.amf" as well.
    std::string getAmfUrl(std::string_view name) const override { return std::string(name) + ".amf"; }
    bool hasResource(std::string_view, std::string_view) const override { return false; }
    std::string decorateUrl(std::string_view url) const override { return std::string(url); }
    void cacheResource(std::string_view, const Value&) override {}
    std::string defaultRootCacheLocation() const override { return "cache"; }

private:
    Log& log_;
    std::optional<std::string> version_, staticDataVersion_;
};

// Answers the creation token and guest account requests at once from its flags, but holds the
// callbacks of login() for the test. The logged-in flag changes only when setIsLoggedIn() or the
// test writes it; running loginSuccess does not set it by itself.
class FakeAccounts : public IVTGService {
public:
    explicit FakeAccounts(Log& log) : log_(log) {}
    void requestCreationToken(ServiceCallback success, ServiceCallback failure) override {
        log_.push_back("requestCreationToken");
        if (tokenSucceeds) {
            // A caller that passes this token on produces a log line beginning
            // "createGuestUserAccount create-1", which proves that the token travelled from one
            // request to the next.
            success({Value("create-1")});
        } else {
            failure({});
        }
    }
    void requestLoginToken(ServiceCallback, ServiceCallback) override {}
    void reportSource(const Value&) override {}
    void createGuestUserAccount(const std::string& token, const std::string& firstName,
                                std::optional<std::string> device, ServiceCallback success,
                                ServiceCallback failure) override {
        // A missing device gets a marker text of its own, so the log tells it apart from a device
        // given as an empty text.
        log_.push_back("createGuestUserAccount " + token + " " + firstName + " " + device.value_or("<none>"));
        (guestSucceeds ? success : failure)({});
    }
    void createUserAccount(const std::string&, const std::string&, const std::string&, const std::string&, bool) override {}
    void verifyCode(const std::string&, const std::string&) override {}
    void resendVerifyCode(const std::string&) override {}
    void forgotPassword(const std::string&) override {}
    void setIdentity(const std::string&, const std::string&) override {}
    void loginStatus() override {}
    void login(std::optional<std::string> email, std::optional<std::string> password, ServiceCallback success,
               ServiceCallback failure) override {
        // One of the two is enough for the suffix: an email without a password also logs "login
        // with credentials". The values themselves are not logged.
        log_.push_back(std::string("login") + (email || password ? " with credentials" : ""));
        loginSuccess = std::move(success);
        loginFailure = std::move(failure);
    }
    bool hasVantId() override { return false; }
    void clearStoredLogin() override { log_.push_back("clearStoredLogin"); }
    bool isLoggedIn() const override { return loggedIn; }
    void setIsLoggedIn(bool l) override { loggedIn = l; }
    bool hasLoggedInThisGameLoad() const override { return false; }
    void setLoggedInThisGameLoad(bool) override {}
    int abortedStatusCode() const override { return aborted; }

    bool tokenSucceeds = true;
    bool guestSucceeds = true;
    bool loggedIn = false;
    int aborted = 0;
    // Invoked by the test directly. Unlike a callback run through call(), one invoked this way
    // stays set and could run twice; the next login() replaces both.
    ServiceCallback loginSuccess, loginFailure;

private:
    Log& log_;
};

class FakeStore : public NullProductStoreService {
public:
    explicit FakeStore(Log& log) : log_(log) {}
    void start(int id) override { log_.push_back("store start " + std::to_string(id)); }
    void checkPendingPurchases() override { log_.push_back("checkPendingPurchases"); }

private:
    Log& log_;
};

// Runs done before storeAttributionDetails returns, so whatever done triggers is logged after
// "storeAttributionDetails" with no frame in between.
class FakeAttribution : public IiAdAttributionService {
public:
    explicit FakeAttribution(Log& log) : log_(log) {}
    void storeAttributionDetails(std::function<void()> done, bool) override {
        log_.push_back("storeAttributionDetails");
        if (done) done();
    }
    void onLoginSuccess() override { log_.push_back("onLoginSuccess"); }

private:
    Log& log_;
};

// Only initialize() leaves a trace in the log; the other notices are dropped, so a test cannot
// observe them here.
class FakeRating : public IAppRatingService {
public:
    explicit FakeRating(Log& log) : log_(log) {}
    void initialize() override { log_.push_back("rating initialize"); }
    void onLevelUp(int32_t) override {}
    void onBigWin(double) override {}
    void onTournamentWin(int32_t) override {}
    void onPurchase() override {}
    void remindLater() override {}
    void turnOff() override {}

private:
    Log& log_;
};

// Logs that init was asked for, but not which player it was given.
class FakeAds : public NullAdService {
public:
    explicit FakeAds(Log& log) : log_(log) {}
    void init(const AdPlayer&) override { log_.push_back("ads init"); }

private:
    Log& log_;
};

// A named screen of the test's own.
class NamedScreen : public Sprite {
public:
    explicit NamedScreen(std::string name) { setName(std::move(name)); }
};

// The session steps over fakes: the six layers on a stage, the scheduler and the wall-clock
// timers on clocks the test moves, the spec store, the models, the services.
class SessionFlowBed {
public:
    SessionFlowBed() {
        // Class-wide state and the shared tracker outlive a single bed, so both are reset before
        // anything is built; otherwise what an earlier test left behind could change how the first
        // step behaves.
        SingleInstanceProcess::resetClassState();
        PreloaderProgressTracker::instance().reset();
        stage->addChild(root);
        layers->setRootView(root);
        for (const char* name : {"hidden", "game", "hud", "popup", "overlay", "floater"}) layers->addLayer(name);
        in->mapInstance(layers);
        in->mapInstance(scheduler);
        in->mapInstance(timers);
        in->mapInstance(factories);
        // The aliasing constructor with an empty owner gives a pointer to specs.specs that owns
        // nothing. The store is a part of the bed and must not be deleted through a shared_ptr; in
        // return, nobody may use this pointer after the bed is gone.
        in->mapInstance<IGameSpecs>(std::shared_ptr<IGameSpecs>(std::shared_ptr<void>(), &specs.specs));
        // The explicit interface matters: without it the template argument would be deduced as the
        // fake's own class, and a lookup by interface would not match that mapping. The field
        // keeps the concrete type, so the test can still set flags and give answers.
        in->mapInstance<IStatsController>(stats);
        in->mapInstance<IStatusService>(status);
        in->mapInstance<IResourceManager>(resources);
        in->mapInstance<IResourceCache>(cache);
        in->mapInstance<IFacebookService>(facebook);
        in->mapInstance<ILoginService>(loginService);
        in->mapInstance<IVTGService>(accounts);
        in->mapInstance<IPlayerService>(players);
        in->mapInstance<IProductStoreService>(store);
        in->mapInstance<IiAdAttributionService>(attribution);
        in->mapInstance<IAppRatingService>(rating);
        in->mapInstance<IAdService>(ads);
        in->mapInstance<IEncryptedStorage>(storage);
        in->mapInstance(login);
        in->mapInstance(progress);
        in->mapInstance(playerEvents);
        in->mapInstance(experiments);
        // Mapped by class, not as an instance, so the bed has no field for the player model and
        // player() asks the injector for it.
        in->mapSingleton<VTGSlotsPlayerModel>();
        in->mapAlias<PlayerModel, VTGSlotsPlayerModel>();
        in->mapValue("appVersion", Value("1.12.33"));
        in->mapValue("platform", Value("ANDROID"));
        in->mapValue("vtgDevice", Value("device-1"));
        // Each factory logs the key it was asked for and builds a screen with a shorter name:
        // "LobbyView" logs "screen LobbyView", while names() lists "Lobby". Capturing the bare
        // pointer is sound because it points to a string literal.
        for (const char* screen : {"LoadingView", "ChipSpinView", "LoginView", "LobbyView"}) {
            factories->add(screen, [this, screen](Injector&, const Value&) {
                log.push_back(std::string("screen ") + screen);
                // at() throws for a key that is missing here, so a screen added to the loop above
                // needs an entry in this map too.
                static const std::map<std::string, std::string> names{
                    {"LoadingView", "Loading"}, {"ChipSpinView", "ChipSpin"}, {"LoginView", "Login"}, {"LobbyView", "Lobby"}};
                return std::static_pointer_cast<DisplayObject>(std::make_shared<NamedScreen>(names.at(screen)));
            });
        }
    }
    // The body runs while all the fields still exist, so anything released by the purge can still
    // use the log and the clocks.
    ~SessionFlowBed() {
        // Steps still waiting hold fakes and models that hold the scheduler that holds them.
        scheduler->purge();
        // Cleared again so that a later test in the same process starts without leftovers, even if
        // it does not use this bed.
        SingleInstanceProcess::resetClassState();
        PreloaderProgressTracker::instance().reset();
    }

    // One frame: the wall-clock timers that are due, then the frame clock.
    void frame() {
        // The FakeClock is not moved here, so a timer fires only if the test has already moved
        // that clock to its due time. For the frame clock, frames(60) is about one second; for the
        // FakeClock it is no time at all.
        timers->poll();
        mainClock->advanceTime(1.0 / 60);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Moves the FakeClock and polls the timers without running a frame, so work driven by
    // mainClock waits for the next frame().
    void advance(int64_t ms) {
        clock.advance(ms);
        timers->poll();
    }
    std::shared_ptr<ui::LayoutGroup> layer(const char* name) { return layers->getLayer(name); }
    // Lists the layer's children from index 0 upwards. The layer is used without a null check, so
    // pass one of the names added in the constructor.
    std::vector<std::string> names(const char* layerName) {
        std::vector<std::string> out;
        auto l = layer(layerName);
        for (int i = 0; i < l->numChildren(); ++i) out.push_back(l->getChildAt(i)->name());
        return out;
    }
    std::shared_ptr<VTGSlotsPlayerModel> player() { return in->get<VTGSlotsPlayerModel>(); }

    // Declared first because the fakes below keep a reference to it: it is built before them and
    // destroyed after them. A fake must not be called once the bed is gone.
    Log log;
    FakeClock clock{1'700'000'000'000};
    std::shared_ptr<FrameClock> mainClock = std::make_shared<FrameClock>();
    // Built from mainClock and clock, so both have to stay declared above it; fields are
    // initialised in the order of their declaration.
    std::shared_ptr<ProcessManager> scheduler = std::make_shared<ProcessManager>(mainClock, clock);
    std::shared_ptr<WallClockTimers> timers = std::make_shared<WallClockTimers>(clock);
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(800, 600);
    std::shared_ptr<ui::LayoutGroup> root = std::make_shared<ui::LayoutGroup>();
    std::shared_ptr<ViewLayerManager> layers = std::make_shared<ViewLayerManager>();
    std::shared_ptr<DisplayFactories> factories = std::make_shared<DisplayFactories>();
    std::shared_ptr<Injector> in = Injector::create();
    SpecStoreFixture specs;
    std::shared_ptr<FakeStats> stats = std::make_shared<FakeStats>();
    std::shared_ptr<FakeStatus> status = std::make_shared<FakeStatus>(log);
    std::shared_ptr<FakeResources> resources = std::make_shared<FakeResources>(log);
    std::shared_ptr<FakeCache> cache = std::make_shared<FakeCache>(log);
    std::shared_ptr<FakeFacebook> facebook = std::make_shared<FakeFacebook>(log);
    std::shared_ptr<FakeLogin> loginService = std::make_shared<FakeLogin>(log);
    std::shared_ptr<FakeAccounts> accounts = std::make_shared<FakeAccounts>(log);
    std::shared_ptr<FakePlayers> players = std::make_shared<FakePlayers>(log);
    std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>(log);
    std::shared_ptr<FakeAttribution> attribution = std::make_shared<FakeAttribution>(log);
    std::shared_ptr<FakeRating> rating = std::make_shared<FakeRating>(log);
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>(log);
    // Kept as a field so that a test can reach the store beneath EncryptedStorage directly.
    std::shared_ptr<FakeEncryptedByteStore> bytes = std::make_shared<FakeEncryptedByteStore>();
    std::shared_ptr<EncryptedStorage> storage = std::make_shared<EncryptedStorage>(bytes);
    std::shared_ptr<LoginModel> login = std::make_shared<LoginModel>();
    std::shared_ptr<ProgressTrackerModel> progress = std::make_shared<ProgressTrackerModel>();
    std::shared_ptr<PlayerEventModel> playerEvents = std::make_shared<PlayerEventModel>();
    std::shared_ptr<ExperimentModel> experiments = std::make_shared<ExperimentModel>();
};

}  // namespace lumi::testing
