/*
 * Gives the tests of PromotionActions a world they control. Fakes write the requests they get into
 * one shared list of steps and hold the callbacks a real service would answer later. A test calls
 * hold, popup or card to get a holder with its actions, starts the action, then answers held
 * requests, presses boxes or moves the holder's clock, and compares take() with the steps it
 * expects. Signals, requests and boxes share the one list, so the order between them is checked
 * too. The player, the slot bank and the pop-up queue are real models whose state is read
 * directly.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/DelayedEventsModel.h"
#include "core/model/MessageBoxData.h"
#include "core/record/Coercion.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/service/IAdService.h"
#include "core/service/IFacebookService.h"
#include "core/service/IPromotionsService.h"
#include "core/service/IPushNotificationService.h"
#include "core/service/ISoundManager.h"
#include "core/service/IViralService.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "core/util/PopupQueue.h"
#include "core/view/IChipSpinView.h"
#include "platform/device/IProcessLauncher.h"
#include "platform/device/SystemBrowser.h"
#include "platform/json/JsonReader.h"
#include "platform/native/ads/AdEvents.h"
#include "server/dataModel/AdViewPendingReward.h"
#include "server/dataModel/GameReference.h"
#include "server/dataModel/GrantableGeneric.h"
#include "server/dataModel/PromotionPendingReward.h"
#include "server/model/IGameScreenSpecs.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/ILoginService.h"
#include "server/service/IPlayerService.h"
#include "server/service/ISlotsService.h"
#include "server/service/ITableGames.h"
#include "slots/model/SlotsBankModel.h"
#include "src/core/support/RecordingErrorReporter.h"
#include "src/server/support/PlayerModelFixture.h"
#include "src/server/support/SessionServiceFakes.h"
#include "src/store/support/TestPromotionHolder.h"
#include "store/action/IPromotionActionHolder.h"
#include "store/action/PromotionActions.h"
#include "store/dataModel/PromotionSpec.h"

namespace lumi::testing {

// A service callback held until the test answers it.
struct Held {
    // Either callback may be empty: take puts a no-op in its place, so answering a request that
    // gave no callback, or one already answered, does nothing. An answer carries no values, as
    // both callbacks get an empty list.
    ServiceCallback success, failure;
    bool pending() const { return success || failure; }
    void succeed() { take().first({}); }
    void fail() { take().second({}); }
    // Both callbacks leave together, so one request cannot be answered twice. The fields are
    // emptied before either callback runs, because a callback may send the same request again and
    // store a new pair here, which clearing afterwards would wipe. The explicit nullptr is needed
    // since a moved-from callback is not guaranteed to be empty, and pending could then still
    // report a request.
    std::pair<ServiceCallback, ServiceCallback> take() {
        auto pair = std::make_pair(std::move(success), std::move(failure));
        success = nullptr;
        failure = nullptr;
        if (!pair.first) pair.first = [](const std::vector<Value>&) {};
        if (!pair.second) pair.second = [](const std::vector<Value>&) {};
        return pair;
    }
};

// The player service's fake, with the requests the actions make held or written down as these
// tests name them.
class RecordingPlayers : public FakePlayers {
public:
    explicit RecordingPlayers(Steps& steps) : FakePlayers(steps), steps_(steps) { disabled = false; }
    // Writes a step on each call, even when the flag does not change. Declining an offer therefore
    // shows "updates on" with no "updates off" before it.
    void setDisablePlayerUpdate(bool d) override {
        disabled = d;
        steps_.push_back(d ? "updates off" : "updates on");
    }
    void updatePlayerData(bool offset, ServiceCallback success, ServiceCallback failure) override {
        steps_.push_back(offset ? "player data with offset" : "player data");
        // A second request replaces a pair still held from the first, so a test that wants both
        // answered must answer the first one in time. The other Held members behave the same way.
        playerData = Held{std::move(success), std::move(failure)};
    }
    void enterSweepstakes(const std::string& email, const std::string& name, ServiceCallback success,
                          ServiceCallback failure) override {
        steps_.push_back("enterSweepstakes " + email + " " + name);
        sweepstakes = Held{std::move(success), std::move(failure)};
    }
    Held playerData, sweepstakes;

private:
    Steps& steps_;
};

// The social network's login, answered by the test; the token and the user it then holds.
class ScriptedSocial : public IFacebookService {
public:
    explicit ScriptedSocial(Steps& steps) : steps_(steps) {}
    void init(Callback, Callback) override {}
    void login(Callback success, Callback failure) override {
        steps_.push_back("social login");
        success_ = std::move(success);
        failure_ = std::move(failure);
    }
    // There is a user only while userId is set. Clearing userId or token lets a test play a login
    // that succeeds on the network's side but leaves the actions without what the server login
    // needs.
    std::optional<FacebookUser> user() const override {
        if (!userId) return std::nullopt;
        return FacebookUser{*userId};
    }
    std::optional<std::string> accessToken() const override { return token; }
    // The callback is emptied before it runs, so a login started from inside it is kept. Unlike
    // Held, there is no no-op in reserve: a login must be outstanding when the test answers it,
    // and pending tells whether one is.
    void succeed() { std::exchange(success_, nullptr)(); }
    void fail() { std::exchange(failure_, nullptr)(); }
    bool pending() const { return success_ != nullptr; }
    std::optional<std::string> token = std::string("tok-1");
    std::optional<std::string> userId = std::string("fb-9");

private:
    Steps& steps_;
    Callback success_, failure_;
};

// The game server's side of the login. The token and the user id both go into the step, as in
// "server login tok-1 fb-9", so swapped or stale credentials show up in the comparison. The other
// logins and the logout drop their callbacks and never answer.
class HeldLogin : public ILoginService {
public:
    explicit HeldLogin(Steps& steps) : steps_(steps) {}
    bool loginRequired() const override { return false; }
    void setLoginRequired(bool) override {}
    void loginWithUserName(const std::string&) override {}
    void loginWithVantId(const std::string&) override {}
    void loginWithFacebookAccessToken(const std::string& token, const std::string& user, ServiceCallback success,
                                      ServiceCallback failure) override {
        steps_.push_back("server login " + token + " " + user);
        answer = Held{std::move(success), std::move(failure)};
    }
    void logout(ServiceCallback, ServiceCallback) override {}
    int abortedStatusCode() const override { return 0; }
    Held answer;

private:
    Steps& steps_;
};

// Only the plain sit is recorded and held. The tournament and single-game variants drop their
// callbacks, so a flow that waited for one of them would not go on.
class HeldSlots : public ISlotsService {
public:
    explicit HeldSlots(Steps& steps) : steps_(steps) {}
    void sit(int32_t specId, ServiceCallback success, ServiceCallback failure) override {
        steps_.push_back("slots sit " + std::to_string(specId));
        answer = Held{std::move(success), std::move(failure)};
    }
    void sitAtTournament(int32_t, ServiceCallback, ServiceCallback) override {}
    void sitAtGame(int32_t, int32_t, ServiceCallback, ServiceCallback) override {}
    void startAutoKeepAlive() override { ++keepAlives; }
    void stopAutoKeepAlive() override { --keepAlives; }
    Held answer;
    // Starts minus stops: 1 after a start, 0 once a stop has matched it, and negative when there
    // were more stops than starts.
    int keepAlives = 0;

private:
    Steps& steps_;
};

// Tables are seated by theme name and not by spec id, so an action has to look the theme up first:
// spec 31 gives "Classic" in TableThemes and ends as the step "table sit Classic".
class HeldTables : public ITableService {
public:
    explicit HeldTables(Steps& steps) : steps_(steps) {}
    void sitAtTheme(const std::string& theme, ServiceCallback success, ServiceCallback failure) override {
        steps_.push_back("table sit " + theme);
        answer = Held{std::move(success), std::move(failure)};
    }
    Held answer;

private:
    Steps& steps_;
};

// Takes a spec id as the slot machines do, but words its step differently, so a sit sent to the
// wrong service is visible in the steps.
class HeldVideoPoker : public IVideoPokerService {
public:
    explicit HeldVideoPoker(Steps& steps) : steps_(steps) {}
    void sit(int32_t specId, ServiceCallback success, ServiceCallback failure) override {
        steps_.push_back("video poker sit " + std::to_string(specId));
        answer = Held{std::move(success), std::move(failure)};
    }
    Held answer;

private:
    Steps& steps_;
};

// Only ids in the map have a theme. Any other id, such as 99, gives nullopt, which is how a test
// reaches a table whose theme cannot be found. No slot machine spec is known here.
class TableThemes : public IGameScreenSpecs {
public:
    std::optional<SlotMachineSpecInfo> getSlotsSpec(int32_t) override { return std::nullopt; }
    std::optional<std::string> getTableTheme(int32_t specId) override {
        auto it = themes.find(specId);
        if (it == themes.end()) return std::nullopt;
        return it->second;
    }
    std::map<int32_t, std::string> themes{{31, "Classic"}};
};

// Shows that a reward was claimed and when, but not which one. Both callbacks are dropped, so a
// claim stays unanswered.
class RecordingClaims : public IViralService {
public:
    explicit RecordingClaims(Steps& steps) : steps_(steps) {}
    void acceptPendingReward(const std::shared_ptr<PendingReward>&, Callback, Callback) override {
        steps_.push_back("acceptPendingReward");
    }
    void setViralTrackingRecords() override {}
    void checkViralRequests(const Value&) override {}

private:
    Steps& steps_;
};

// The ad network as the promotions hear it: listeners per event, shows recorded, and events
// raised by the test with a placement of its choice.
class ScriptedAds : public IAdService {
public:
    explicit ScriptedAds(Steps& steps) : steps_(steps) {}
    bool initialized() const override { return true; }
    void init(const AdPlayer&) override {}
    bool isAdAvailable(const std::string&) const override { return available; }
    void registerCallback(const std::string& event, Callback callback) override {
        listeners[event].push_back(std::move(callback));
    }
    // Callbacks are compared with ==, so the caller has to pass the one it registered. Every equal
    // entry under that event goes, while the same callback under another event stays.
    void removeCallback(const std::string& event, const Callback& callback) override {
        auto& list = listeners[event];
        std::erase(list, callback);
    }
    // The step is written even when no ad is available. In that case the error callback runs
    // before showAd returns, so the caller must be ready for a failure inside its own call.
    void showAd(const std::string& placement, ErrorCallback error) override {
        steps_.push_back("showAd " + placement);
        if (!available && error) error();
    }
    double getAdReward(const std::string&) const override { return 0; }
    // Raises the event with that data (the placement's JSON by default) to a copy of the list.
    void raise(std::string_view event, const std::string& data) {
        // The copy lets a listener register or remove callbacks while the event is being raised
        // without upsetting the loop. A listener removed on the way still hears this raise, and
        // one added on the way first hears the next.
        const auto list = listeners[std::string(event)];
        for (const auto& listener : list) (*listener)(data);
    }
    void raiseFor(std::string_view event, std::string_view placement) { raise(event, AdEvents::data(placement)); }
    // Counts callbacks over all events, so 0 means that whoever registered has removed everything
    // again. Events whose list has become empty stay in the map and add nothing.
    size_t listening() const {
        size_t n = 0;
        for (const auto& [event, list] : listeners) n += list.size();
        return n;
    }
    bool available = true;
    std::map<std::string, std::vector<Callback>> listeners;

private:
    Steps& steps_;
};

// Reports that notifications cannot be sent but that the settings can be opened, so opening the
// settings is possible and leaves a step.
class RecordingPush : public IPushNotificationService {
public:
    explicit RecordingPush(Steps& steps) : steps_(steps) {}
    void init() override {}
    void reportToken() override {}
    void getPushData(DataCallback) override {}
    bool canSend() const override { return false; }
    bool canOpenSettings() const override { return true; }
    void openSettings() override { steps_.push_back("openSettings"); }

private:
    Steps& steps_;
};

class MasterVolume : public ISoundManager {
public:
    void setSoundVolume(double) override {}
    void setMusicVolume(double) override {}
    double masterVolume() const override { return volume; }
    void setMasterVolume(double v) override { volume = v; }
    void stopMusic() override {}
    std::shared_ptr<IMiniSoundManager> getMiniSoundManager(std::string_view) override { return nullptr; }
    void removeMiniSoundManager(std::string_view) override {}
    // Starts at neither 0 nor 1, so a test can tell a volume that was put back from one that was
    // merely muted or set to full.
    double volume = 0.7;
};

class RecordingShowings : public IPromotionsService {
public:
    explicit RecordingShowings(Steps& steps) : steps_(steps) {}
    void processPromotions(const Value&) override {}
    // Keeps the completion for the test to call, as a showing ends only when the player is done
    // with it. A later showing replaces the one kept here.
    void showPromotions(const std::string& trigger, std::function<void()> done) override {
        steps_.push_back("showPromotions " + trigger);
        this->done = std::move(done);
    }
    std::function<void()> done;

private:
    Steps& steps_;
};

// Sits behind the real SystemBrowser, so a test can read the arguments the browser passes on while
// no process starts. Each launch reports success; a failed one is not played here.
class RecordingLauncher : public IProcessLauncher {
public:
    bool launch(const std::vector<std::string>& argv) override {
        launches.push_back(argv);
        return true;
    }
    std::vector<std::vector<std::string>> launches;
};

// The chip flight: where it starts, its new total, and its end held until the test lands it.
class HeldChipFlight : public IChipSpinView {
public:
    explicit HeldChipFlight(Steps& steps) : steps_(steps) {}
    // The total and the start point are cut to whole numbers for the step: a total of 5300 from
    // the point 12.9, 7.2 reads "fly 5300 from 12,7". A test that cares about fractions cannot see
    // them here.
    void playToControls(double newTotal, const Point& start, Completion completion) override {
        steps_.push_back("fly " + std::to_string(static_cast<long long>(newTotal)) + " from " +
                         std::to_string(static_cast<int>(start.x)) + "," + std::to_string(static_cast<int>(start.y)));
        landing = std::move(completion);
    }
    // A flight must be under way, as there is no no-op for a missing completion. The field is
    // emptied first, so a flight started by the completion is not lost.
    void land() { std::exchange(landing, nullptr)(); }
    Completion landing;

private:
    Steps& steps_;
};

// The actions' world: every collaborator a recording fake or the real model (player, slot
// bank, pop-up queue), the signals written into the steps by name, and the message boxes kept
// so that a test can press their buttons.
class PromotionActionsBed : public ::testing::Test {
public:
    // Fills c once, before there are any actions, because hold passes it to each PromotionActions
    // it makes. A collaborator that a test swaps must be replaced in c before it calls hold.
    PromotionActionsBed() {
        c.popupQueue = queue;
        c.promotions = showings;
        c.players = players;
        c.player = player;
        c.facebook = social;
        c.login = login;
        c.slots = slots;
        c.slotsBank = bank;
        c.tables = tables;
        c.videoPoker = videoPoker;
        c.gameSpecs = themes;
        c.viral = claims;
        c.ads = ads;
        c.push = push;
        c.sounds = sounds;
        c.delayedEvents = delayed;
        c.browser = browser;
        c.messageBox = messageBox;
        c.showStore = signal("ShowStoreSignal");
        c.showChallenges = signal("ShowChallengesSignal");
        c.showSuperWheel = signal("ShowSuperWheelSignal");
        c.showBank = signal("ShowBankSignal");
        c.goToTournaments = signal("GoToTournamentsSignal");
        c.goToLobby = signal("GoToLobbySignal");
        c.goToGame = signal("GoToGameSignal");
        c.playVideoPoker = signal("PlayVideoPokerSignal");
        c.playBlackjack = signal("PlayBlackjackSignal");
        c.showSpinner = signal("ShowSpinnerSignal");
        c.hideSpinner = signal("HideSpinnerSignal");
        c.checkChallengeProgress = signal("CheckChallengeProgressSignal");
        c.refreshFacebookConnect = signal("RefreshFacebookConnectSignal");
        // The box is kept whole as well as written down, since the step has only title and
        // message, while the button texts and callbacks are needed to check and press it.
        messageBox->add([this](const ValueList& v) {
            auto box = v[0].asHost<MessageBoxData>();
            boxes.push_back(box);
            steps.push_back("box " + box->title + " / " + box->message);
        });
        player->setChips(5000);
        // The view is reached through a global instance and not through c. The destructor clears
        // it, as otherwise the flight, which refers to this bed's steps, would stay in place after
        // the bed is gone.
        IChipSpinView::setInstance(flight);
    }
    ~PromotionActionsBed() override { IChipSpinView::setInstance({}); }

    // A signal whose dispatches are written down as its name and its values.
    std::shared_ptr<BaseSignal> signal(const std::string& name) {
        auto s = std::make_shared<BaseSignal>(name);
        s->add([this, name](const ValueList& values) {
            std::string line = name;
            for (const Value& v : values) {
                // A function is looked for first, because a callback has no useful text of its
                // own. A dispatch of null and a callback on ShowBankSignal gives "ShowBankSignal
                // null done"; one without values gives the bare name.
                if (v.asHost<FunctionValue>()) line += " done";
                else if (v.isNullish()) line += " null";
                else line += " " + Coercion::toText(v);
            }
            steps.push_back(line);
        });
        return s;
    }

    // A holder of that kind showing a promotion with the action (data as JSON, or none); the
    // bed keeps the last one alive.
    std::shared_ptr<TestPromotionHolder> hold(IPromotionActionHolder::Kind kind, const std::string& type,
                                     const std::optional<std::string>& data = std::nullopt) {
        // Each call replaces the previous holder and actions, so a test can go through several
        // cases on one bed. The old actions are let go only at the assignment below, and a flow
        // still running then writes its closing steps. A case should therefore end its flow before
        // the next one starts.
        auto holder = std::make_shared<TestPromotionHolder>(kind, steps);
        holder->spec = std::make_shared<PromotionSpec>();
        holder->spec->id = 44;
        holder->spec->name = "winter-draw";
        holder->spec->action = std::make_shared<PromotionAction>();
        holder->spec->action->type = type;
        // The text has to be a JSON object. Without data the field keeps its default, which is the
        // case of an action that came with none.
        if (data) holder->spec->action->data = json::parse(*data).value.asObject();
        actions = std::make_shared<PromotionActions>(holder, c);
        current = holder;
        return holder;
    }
    std::shared_ptr<TestPromotionHolder> popup(const std::string& type, const std::optional<std::string>& data = std::nullopt) {
        return hold(IPromotionActionHolder::Kind::Popup, type, data);
    }
    std::shared_ptr<TestPromotionHolder> card(const std::string& type, const std::optional<std::string>& data = std::nullopt) {
        return hold(IPromotionActionHolder::Kind::Card, type, data);
    }

    // Presses the first or second button of the last box.
    void pressBox(int button = 1) {
        // A failed assertion here leaves only this helper, not the test that called it, so the
        // test runs on after the failure is noted.
        ASSERT_FALSE(boxes.empty());
        // The pointer is copied because the callback may show another box. That grows the vector
        // and may move its elements, while action still refers into this box. A button without a
        // function is a press that does nothing.
        const auto box = boxes.back();
        const Value& action = button == 1 ? box->callbackAction1 : box->callbackAction2;
        if (auto f = action.asHost<FunctionValue>()) f->call({});
    }
    void landBoxChips() {
        ASSERT_FALSE(boxes.empty());
        if (auto f = boxes.back()->callbackAction3.asHost<FunctionValue>()) f->call({});
    }
    // Time moves only here, on the holder's own clock, so delays are exact and no test waits.
    void advance(TestPromotionHolder& holder, double seconds) { holder.clock->advanceTime(seconds); }
    // Hands over the steps so far and leaves the list empty, so each comparison covers just what
    // happened since the last one.
    Steps take() { return std::exchange(steps, {}); }

    std::shared_ptr<AdViewPendingReward> adReward(const std::string& placement, int32_t chips) {
        auto reward = std::make_shared<AdViewPendingReward>();
        reward->placement = placement;
        reward->rewards = grants(chips);
        return reward;
    }
    std::shared_ptr<PromotionPendingReward> promotionReward(int32_t promotionId, int32_t chips) {
        auto reward = std::make_shared<PromotionPendingReward>();
        reward->promotionID = promotionId;
        reward->rewards = grants(chips);
        return reward;
    }
    // The chips in two grants, and an experience grant that counts for nothing.
    static std::vector<std::shared_ptr<GrantableGeneric>> grants(int32_t chips) {
        std::vector<std::shared_ptr<GrantableGeneric>> list;
        // Rounding goes to the first grant, so the two parts add up to the amount asked for: 1001
        // becomes 501 and 500, and 1 becomes 1 and 0. An action that read only one grant would
        // come out short.
        for (int32_t part : {chips - chips / 2, chips / 2}) {
            auto grant = std::make_shared<GrantableGeneric>();
            grant->_type = std::string("com.vantrelgames.slots.ChipsGrant");
            grant->amount = part;
            list.push_back(grant);
        }
        // Summing every grant regardless of its type would give a total 900 too high.
        auto xp = std::make_shared<GrantableGeneric>();
        xp->_type = std::string("com.vantrelgames.slots.XPGrant");
        xp->amount = 900;
        list.push_back(xp);
        return list;
    }

    lumi::ErrorReportingReset resetReporting;
    std::shared_ptr<lumi::RecordingErrorReporter> errors = lumi::RecordingErrorReporter::install();
    PlayerModelFixture fx;
    // Declared ahead of the fakes, which keep a reference to it, and of actions, whose destruction
    // can still write steps. Members are destroyed in reverse order, so the list outlives them
    // all; moving it further down would break that.
    Steps steps;
    std::shared_ptr<PopupQueue> queue = std::make_shared<PopupQueue>();
    std::shared_ptr<RecordingShowings> showings = std::make_shared<RecordingShowings>(steps);
    std::shared_ptr<RecordingPlayers> players = std::make_shared<RecordingPlayers>(steps);
    // Player and bank are made through fx, which must stay declared above them.
    std::shared_ptr<VTGSlotsPlayerModel> player = fx.make<VTGSlotsPlayerModel>();
    std::shared_ptr<ScriptedSocial> social = std::make_shared<ScriptedSocial>(steps);
    std::shared_ptr<HeldLogin> login = std::make_shared<HeldLogin>(steps);
    std::shared_ptr<HeldSlots> slots = std::make_shared<HeldSlots>(steps);
    std::shared_ptr<SlotsBankModel> bank = fx.in->instantiate<SlotsBankModel>();
    std::shared_ptr<HeldTables> tables = std::make_shared<HeldTables>(steps);
    std::shared_ptr<HeldVideoPoker> videoPoker = std::make_shared<HeldVideoPoker>(steps);
    std::shared_ptr<TableThemes> themes = std::make_shared<TableThemes>();
    std::shared_ptr<RecordingClaims> claims = std::make_shared<RecordingClaims>(steps);
    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>(steps);
    std::shared_ptr<RecordingPush> push = std::make_shared<RecordingPush>(steps);
    std::shared_ptr<MasterVolume> sounds = std::make_shared<MasterVolume>();
    std::shared_ptr<DelayedEventsModel> delayed = std::make_shared<DelayedEventsModel>();
    // The browser below is built from the launcher, so the launcher has to come first and is
    // destroyed after it.
    RecordingLauncher launcher;
    std::shared_ptr<SystemBrowser> browser = std::make_shared<SystemBrowser>(launcher);
    std::shared_ptr<DisplayMessageBoxSignal> messageBox = std::make_shared<DisplayMessageBoxSignal>();
    std::shared_ptr<HeldChipFlight> flight = std::make_shared<HeldChipFlight>(steps);
    std::vector<std::shared_ptr<MessageBoxData>> boxes;
    // Holds the same objects as the members above. Those keep their concrete types so that a test
    // can reach what the interfaces hide, such as held answers and counters.
    PromotionActionCollaborators c;
    std::shared_ptr<PromotionActions> actions;
    std::shared_ptr<TestPromotionHolder> current;
};

}  // namespace lumi::testing
