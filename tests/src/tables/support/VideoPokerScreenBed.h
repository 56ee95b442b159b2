/*
 * A test fixture that runs the real video poker screen and mediator against a recorded control
 * bar, service and promotions. The constructor maps the world and sets the maker that supplies the
 * bar; open() readies the bundles and shows the screen. A hand then goes round in fixed order:
 * press() sends the deal signal, answerDeal() plays the server, advance() lets the cards turn,
 * touch() reaches single cards and answerDraw() ends the hand. The service never answers by
 * itself, so each reply is the test's to send. What the screen did is read from bar->calls,
 * service->calls, promotions->shown, heard and played().
 */
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "controls/animations/ControlsAnimationManager.h"
#include "controls/util/ControlsClasses.h"
#include "core/model/DelayedEventsModel.h"
#include "core/record/FunctionValue.h"
#include "core/service/IPromotionsService.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "core/signals/GoToGameSignal.h"
#include "core/signals/GoToLobbySignal.h"
#include "core/signals/PopupSignal.h"
#include "core/signals/ProcessDelayedEventsCommandSignal.h"
#include "core/signals/ShowLevelUpSignal.h"
#include "core/util/PopupQueue.h"
#include "platform/display/Touch.h"
#include "platform/display/TouchEvent.h"
#include "platform/json/JsonReader.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/tween/TweenClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/value/Object.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/layout/AssetMediator.h"
#include "server/dataModel/LevelUpPendingAward.h"
#include "server/dataModel/event/PendingRewardNotification.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/ITableGames.h"
#include "src/controls/support/FakeOdometer.h"
#include "src/controls/support/SoundRecorder.h"
#include "src/core/support/RecordingErrorReporter.h"
#include "src/screen/view/ScreenFixture.h"
#include "src/server/support/PlayerModelFixture.h"
#include "tables/dataModel/DealResponse.h"
#include "tables/dataModel/DrawResponse.h"
#include "tables/dataModel/spec/VideoPokerSpec.h"
#include "tables/layout/extensions/VideoPokerCard3D.h"
#include "tables/layout/extensions/VideoPokerPaytable.h"
#include "tables/mediator/VideoPokerMediator.h"
#include "tables/util/TablesCardClasses.h"
#include "tables/view/IVideoPokerControls.h"
#include "tables/view/VideoPokerView.h"

namespace lumi::testing {

// The machine's control bar as the screen's own tests stand it in: a screen "VpControls"
// with an empty "Controls_layout", 100 chips a coin, one coin at start, the raise and lower
// buttons, and each call the screen makes written to `calls` (setting the coins or the level
// sends the total bet, as the bar does).
class VideoPokerBarStandIn : public BaseLayoutView, public IVideoPokerControls {
public:
    // Both names must match what open() and gameLayout() provide: the bundle and host "VpControls"
    // and the layout "Controls_layout".
    VideoPokerBarStandIn() {
        setName("VpControls");
        setLayoutName("Controls_layout");
    }
    int32_t lineBet() const override { return lineBet_; }
    int32_t activeLine() const override { return coins_; }
    void setActiveLine(int32_t coins) override {
        calls.push_back("setActiveLine " + std::to_string(coins));
        // The coins are stored before the total is sent, so a listener that asks activeLine() gets
        // the new count. With a line bet of 100, three coins send 300. The count is not checked
        // against any range.
        coins_ = coins;
        sendTotal();
    }
    void initLineBetFromLevel(uint32_t level) override {
        calls.push_back("initLineBetFromLevel " + std::to_string(level));
        // The bet grows with the level so that a test can tell levels apart: level 3 gives 300,
        // and with two coins the total sent is 600. Level 1 gives the starting 100.
        lineBet_ = 100 * static_cast<int32_t>(level);
        sendTotal();
    }
    // This call and the five after it are only written down. The raise and lower buttons keep
    // their state, so whether the screen enabled or disabled something is read from calls.
    void showDealButton() override { calls.push_back("showDealButton"); }
    void hideDealButton() override { calls.push_back("hideDealButton"); }
    void enablePlayButtons() override { calls.push_back("enablePlayButtons"); }
    void disablePlayButtons() override { calls.push_back("disablePlayButtons"); }
    void enableBetButtons() override { calls.push_back("enableBetButtons"); }
    void disableBetButtons() override { calls.push_back("disableBetButtons"); }
    // The bar owns its three signals and hands out references, which are good only as long as the
    // bar is.
    BaseSignal& betAmountSetSignal() override { return *betAmountSet; }
    BaseSignal& dealButtonSignal() override { return *deal; }
    BaseSignal& drawButtonSignal() override { return *draw; }
    std::shared_ptr<ui::Button> raiseButton() const override { return raise; }
    std::shared_ptr<ui::Button> lowerButton() const override { return lower; }

    void sendTotal() { betAmountSet->dispatch(Value(lineBet_ * coins_)); }
    // Changes the bet silently: nothing is added to calls and no total goes out until the next
    // sendTotal().
    void setLineBetForTest(int32_t bet) { lineBet_ = bet; }

    std::vector<std::string> calls;
    std::shared_ptr<BaseSignal> betAmountSet = std::make_shared<BaseSignal>("betAmountSetSignal");
    std::shared_ptr<BaseSignal> deal = std::make_shared<BaseSignal>("dealButtonSignal");
    std::shared_ptr<BaseSignal> draw = std::make_shared<BaseSignal>("drawButtonSignal");
    std::shared_ptr<ui::Button> raise = std::make_shared<ui::Button>();
    std::shared_ptr<ui::Button> lower = std::make_shared<ui::Button>();

private:
    int32_t lineBet_ = 100;
    int32_t coins_ = 1;
};

// The video poker service as the screen calls it: each call written down.
class RecordingVideoPoker : public IVideoPokerService {
public:
    // The callbacks are dropped, so a sit never succeeds or fails by itself.
    void sit(int32_t specId, ServiceCallback, ServiceCallback) override { calls.push_back("sit " + std::to_string(specId)); }
    void deal(int32_t specId, int32_t betPerLine, int32_t lines) override {
        // Machine 12 with a bet of 100 on one line is written as "deal 12 100 1".
        calls.push_back("deal " + std::to_string(specId) + " " + std::to_string(betPerLine) + " " + std::to_string(lines));
    }
    void draw(int32_t specId, const std::vector<int32_t>& discard, bool anticipation) override {
        std::string positions;
        // The comma is put before each position but the first, so discards 0, 1 and 4 without
        // anticipation give "draw 12 [0,1,4] false", and an empty discard gives "[]".
        for (std::size_t i = 0; i < discard.size(); ++i) positions += (i ? "," : "") + std::to_string(discard[i]);
        calls.push_back("draw " + std::to_string(specId) + " [" + positions + "] " + (anticipation ? "true" : "false"));
    }
    void leave(int32_t specId, ServiceCallback success, ServiceCallback failure) override {
        // One callback is enough for the suffix, so a plain "leave 12" means that neither was
        // passed.
        calls.push_back("leave " + std::to_string(specId) + (success || failure ? " with callbacks" : ""));
    }
    std::vector<std::string> calls;
};

// Promotions that show nothing: each request is written down and reported as finished before the
// call returns, so a screen that waits for the end goes on at once.
class RecordingPromotions : public IPromotionsService {
public:
    void processPromotions(const Value&) override {}
    void showPromotionsWithGameType(const std::string& trigger, bool bust, std::function<void()> done) override {
        shown.push_back(trigger + (bust ? " bust" : ""));
        // The callback may be empty, and calling an empty std::function would throw.
        if (done) done();
    }
    std::vector<std::string> shown;
};

// The paytable of machine 12, "Jacks or Better", top row first, pays per coin 1 to 5.
inline const std::vector<std::string> kPaytableRows{
    "ROYAL FLUSH", "STRAIGHT FLUSH", "FOUR OF A KIND", "FULL HOUSE", "FLUSH",
    "STRAIGHT",    "THREE OF A KIND", "TWO PAIR",      "JACKS OR BETTER"};

// A video poker screen's world: machine 12 ("Jacks", themed "Jacks or Better") of nine
// paytable rows, the screen "VpJacks" whose bundle holds "Game_layout" and "Animation", the
// bar's stand-in, a player of level 1 holding 5000 chips, the recording service and
// promotions, the pop-up queue, the delayed events and the named signals (each dispatch of
// the recorded ones written to `heard`).
//
// Game_layout: "Cards" of five slots, each with a card element "Card" (its "Group" holding
// "Front" with "Hold_Back" and "Hold"); "Result" with the label "ResultText"; "TotalWon" with
// the label "WinText"; the paytable with `layoutRows` rows (a "Name" label and five
// odometers each), "Highlight" and five "ActiveBet" markers; five buttons of the group
// "SelectBet"; and the host "VpControls". The animation "flipCardFaceUp" turns a card face up
// in 0.05 s.
class VideoPokerScreenBed : public ScreenTest {
public:
    static constexpr int32_t SPEC_ID = 12;
    static constexpr const char* SCREEN = "VpJacks";

    VideoPokerScreenBed() {
        registerControlsElements(*registry);
        registerTablesElements(*registry);
        if (!registry->findClass("test.Odometer"))
            registry->add(
                ReflectClassBuilder<FakeOdometer>("test.Odometer").group(kLayoutElements).extends<Sprite>().constructor<>());
        ScreenServices::setAnimationManagerFactory([] { return std::make_unique<ControlsAnimationManager>(); });
        TweenClock::global().killAll();
        // The maker is static and captures this bed, which is why the destructor must clear it. It
        // makes a new bar at each call and returns it twice, once as the view and once as the
        // controls; until the first call bar is null.
        VideoPokerView::setControlsMaker([this](int32_t) {
            bar = std::make_shared<VideoPokerBarStandIn>();
            return VideoPokerView::Controls{bar, bar};
        });
        mediatorMap.map<VideoPokerView, VideoPokerMediator>();

        spec->setId(SPEC_ID);
        spec->theme = "Jacks";
        spec->themeName = "Jacks or Better";
        spec->themeType = "Jacks";
        for (std::size_t i = 0; i < kPaytableRows.size(); ++i) {
            auto row = std::make_shared<VideoPokerPaytableEntry>();
            row->id = static_cast<int32_t>(i + 1);
            row->desc = kPaytableRows[i];
            // The top row pays most: the royal flush has base 9 and pays 9, 18, 27, 36 and 45 for
            // one to five coins, while the last row has base 1 and pays 1 to 5. The ids run from 1
            // at the top to 9.
            const int32_t base = static_cast<int32_t>(kPaytableRows.size() - i);
            row->pay = {base, 2 * base, 3 * base, 4 * base, 5 * base};
            spec->paytable.push_back(row);
        }
        players.specs.addSpec(spec);
        player = players.make<VTGSlotsPlayerModel>();
        player->setChips(5000);
        injector->mapInstance<VTGSlotsPlayerModel>(player);
        // The same player is mapped under its base type too, so both ways of asking for it lead to
        // one balance.
        injector->mapInstance<PlayerModel>(player);
        // A pointer without an owner: the specs stay a member of players and are not deleted
        // through the injector.
        injector->mapInstance<IGameSpecs>(std::shared_ptr<IGameSpecs>(std::shared_ptr<void>(), &players.specs));
        injector->mapInstance<SoundManager>(recorder.global);
        injector->mapInstance<IVideoPokerService>(service);
        injector->mapInstance<IPromotionsService>(promotions);
        injector->mapInstance<PopupQueue>(popups);
        injector->mapInstance<ProcessDelayedEventsCommandSignal>(release);
        // The model takes its dependencies from the injector in this call, so whatever it draws on
        // has to be mapped above.
        delayed->inject(*injector);
        injector->mapInstance<DelayedEventsModel>(delayed);
        connections.push_back(release->add([this](const ValueList& values) {
            // The value is read without a check for an empty list, so a release must carry one; a
            // value that is no number is written as -1.
            heard.push_back("release " + std::to_string(static_cast<int>(values[0].asNumber().value_or(-1))));
        }));
        // These three are the way in for the server's answers. They are not recorded, since the
        // test itself dispatches them through answerDeal(), answerDraw() and fail().
        for (const char* name : {"VideoPokerDealResponse", "VideoPokerDrawResponse", "VideoPokerFailureResponse"}) {
            injector->mapInstance<BaseSignal>(std::make_shared<BaseSignal>(name), name);
        }
        for (const char* name : {"LeaveSignal", "PlayVideoPokerSignal", "PlayBlackjackSignal", "GoToTournamentsSignal",
                                 "ShowLoadingViewSignal"}) {
            auto s = std::make_shared<BaseSignal>(name);
            injector->mapInstance<BaseSignal>(s, name);
            // Of these five only the loading view is written to heard; a test that cares about
            // another one adds its own listener. The string_view makes this a comparison of text,
            // not of pointers.
            if (std::string_view(name) == "ShowLoadingViewSignal") record(*s, name);
        }
        injector->mapInstance(goToGame, "GoToGameSignal");
        injector->mapInstance(goToLobby, "GoToLobbySignal");
        injector->mapInstance<PopupSignal>(showStore, "ShowStoreSignal");
        injector->mapInstance(showLevelUp, "ShowLevelUpSignal");
        record(*showStore, "ShowStoreSignal");
        connections.push_back(showLevelUp->add([this](const ValueList& values) {
            auto award = values.empty() ? nullptr : values[0].asHost<LevelUpPendingAward>();
            // The level is written with the name, so an award for level 2 reads "ShowLevelUpSignal
            // 2"; -1 means that no award came with it.
            heard.push_back("ShowLevelUpSignal " + std::to_string(award ? award->level : -1));
        }));
    }
    // The view goes first, while the bar, the player and the signals it may use still exist. The
    // maker and the tweens are global and would otherwise reach into the next test.
    ~VideoPokerScreenBed() override {
        if (view) {
            view->removeFromParent();
            view->dispose();
        }
        VideoPokerView::setControlsMaker(nullptr);
        TweenClock::global().killAll();
    }

    // The name is copied into the listener, which outlives this call.
    void record(BaseSignal& s, std::string name) {
        connections.push_back(s.add([this, name](const ValueList&) { heard.push_back(name); }));
    }
    // Finds only signals mapped as BaseSignal under a name. Those mapped under their own types,
    // such as showStore and goToGame, are used through the members.
    std::shared_ptr<BaseSignal> signal(const std::string& name) { return injector->get<BaseSignal>(name); }

    static std::string element(const std::string& cls, const std::string& name, const std::string& children = "",
                               const std::string& params = "", const std::string& custom = "{}") {
        // Children is a list already joined by commas and params a fragment that begins with one,
        // while custom is a whole object with its braces.
        return R"({"cls": ")" + cls + R"(", "params": {"name": ")" + name + "\"" + params + R"(}, "customParams": )" +
               custom + R"(, "children": [)" + children + "]}";
    }
    static std::string group(const std::string& name, const std::string& children = "", const std::string& params = "") {
        return element("scene.display.Sprite", name, children, params);
    }
    static std::string box(const std::string& name, const std::string& params = "") {
        return R"({"cls": "scene.display.Quad", "constructorParams": [{"value": 10}, {"value": 10}], "params": {"name": ")" +
               name + "\"" + params + R"(}, "customParams": {}})";
    }
    static std::string label(const std::string& name) { return element("layout.extensions.Label", name); }
    static std::string joined(const std::vector<std::string>& parts) {
        std::string out;
        // An empty part after the first would leave a bare comma and break the JSON, so callers
        // pass no empty ones. An empty list gives an empty string.
        for (const auto& part : parts) out += (out.empty() ? "" : ",") + part;
        return out;
    }

    std::string gameLayout() const {
        std::vector<std::string> slots;
        for (int i = 0; i < 5; ++i) {
            // Both hold marks start hidden, so a visible one is the work of the screen.
            const std::string front = group("Front", joined({box("Hold_Back", R"(, "visible": false)"),
                                                              box("Hold", R"(, "visible": false)")}));
            slots.push_back(group("Slot" + std::to_string(i),
                                  element("layout.extensions.VideoPokerCard3D", "Card", group("Group", front))));
        }
        std::vector<std::string> rows;
        // The count comes from layoutRows and not from the spec, which keeps its nine rows, so the
        // two can be made to differ. Rows lie 20 apart: nine of them stand at y 0 to 160.
        for (int r = 0; r < layoutRows; ++r) {
            std::vector<std::string> cells{group("Title", label("Name"))};
            // One odometer for each coin count, "Pay0" for one coin up to "Pay4" for five,
            // matching the five pays of a spec row.
            for (int c = 0; c < 5; ++c) cells.push_back(element("test.Odometer", "Pay" + std::to_string(c)));
            rows.push_back(group("Row" + std::to_string(r), joined(cells), R"(, "y": )" + std::to_string(20 * r)));
        }
        std::vector<std::string> markers;
        // All five markers share one name, so only their order tells which bet a marker belongs
        // to.
        for (int c = 0; c < 5; ++c) markers.push_back(box("ActiveBet"));
        const std::string frame = group("Frame", joined({group("RuleLines", joined(rows), R"(, "y": 100)"), box("Highlight"),
                                                         group("ActiveBetBackground", joined(markers))}));
        std::vector<std::string> selectBet;
        // The names differ but the tag is the same, which is what makes the five buttons one
        // group.
        for (int i = 0; i < 5; ++i)
            selectBet.push_back(element("control.controls.Button", "SelectBet" + std::to_string(i), "", "",
                                        R"({"tag": "SelectBet"})"));
        // The joined buttons go in as a single part; as that part is itself a comma list, they
        // still become five siblings of the other elements.
        return layout(joined({group("Cards", joined(slots)), group("Result", label("ResultText")),
                              group("TotalWon", label("WinText")),
                              element("layout.extensions.VideoPokerPaytable", "VideoPokerPaytable", frame), joined(selectBet),
                              group("VpControls")}));
    }
    static std::string animations() {
        // The flip names no target, so it can serve any of the five cards, while OnLayoutComplete
        // is tied to "Result". Its 5 s are far longer than the 0.6 s that dealHand() lets pass.
        return R"({"flipCardFaceUp": {"tweenType": "motion.Tween", "duration": 0.05, "to": {"rotationY": 0}},
                   "OnLayoutComplete": {"tweenType": "motion.Tween", "target": "Result", "duration": 5, "to": {"alpha": 1}}})";
    }

    // The screen on "game", frames until it shows or goes; then its sounds are the machine's.
    std::shared_ptr<VideoPokerView> open() {
        // Both bundles must be ready before the view is added, or its layout would have nothing to
        // load from.
        readyBundle(SCREEN, {{"Game_layout", gameLayout()}, {"Animation", animations()}});
        readyBundle("VpControls", {{"Controls_layout", layout("")}});
        view = std::make_shared<VideoPokerView>(SPEC_ID, SCREEN);
        add(view);
        // The wait also ends for a screen that is torn down, so a test can open one that is meant
        // to fail and look at tornDown() and reports.
        frameUntil([&] { return view->isLoaded() || view->tornDown(); }, 30);
        mediator = std::dynamic_pointer_cast<VideoPokerMediator>(mediatorMap.mediatorOf(view));
        if (auto sounds = view->localSoundManager()) {
            // Loaded apart from the screen's bundles, a sound stays playing: its load never answers.
            sounds->setResourceBundles(std::nullopt);
            std::string list;
            for (const char* name : {"Click1", "Bell", "WinLarge", "WinMed", "Win", "Bangup1"}) {
                // Each entry gets a comma except the first and has the form "Bell": {"url":
                // "s/Bell"}. A sound missing from this list would be unknown to the manager and so
                // could not appear in played().
                list += std::string(list.empty() ? "" : ", ") + "\"" + name + R"(": {"url": "s/)" + name + "\"}";
            }
            sounds->loadSoundListFromData(json::parse(R"({"soundList": {)" + list + "}}").value, Value());
        }
        return view;
    }

    // Moves the main clock and the tween clock on by `seconds`, in steps of at most 0.01 s.
    void advance(double seconds) {
        // The small limit stops the loop when rounding leaves a trace of time after many
        // subtractions. For 0.025 s the steps are 0.01, 0.01 and about 0.005.
        while (seconds > 1e-9) {
            const double step = std::min(seconds, 0.01);
            // The two clocks move in turn, so a tween begun by a timer starts within the same
            // small step. A card's flip of 0.05 s takes about five steps. No stage frame is sent
            // here.
            bed.mainClock->advanceTime(step);
            TweenClock::global().advance(step);
            seconds -= step;
        }
    }
    // The screen's sounds started since the last call, in order.
    std::vector<std::string> played() {
        std::vector<std::string> names;
        auto manager = view->localSoundManager();
        if (!manager) return names;
        for (const auto& sound : manager->playingSounds()) names.push_back(sound->name());
        // Sounds are stopped only after all names are collected, and stopping them keeps the next
        // call from reporting them again.
        for (const auto& name : names) manager->stopSoundBySoundId(name);
        return names;
    }

    // --- The server's answers, as the service hands them on ---
    static std::shared_ptr<DealResponse> dealt(std::vector<std::string> hand, double balance = 4500) {
        // The default balances, 4500 here and 4800 in drawn(), differ from each other and from the
        // 5000 at the start, so a chip count tells which one it came from.
        auto answer = std::make_shared<DealResponse>();
        answer->hand = std::move(hand);
        answer->balance = balance;
        return answer;
    }
    static std::shared_ptr<DrawResponse> drawn(std::vector<std::string> hand, int32_t payline, double prize,
                                               double newBalance = 4800, uint32_t endingXp = 50) {
        auto answer = std::make_shared<DrawResponse>();
        answer->hand = std::move(hand);
        answer->winningPayline = payline;
        answer->prizeAmount = prize;
        // The new balance is not worked out from the prize: a test that compares the two must pass
        // both. The default of 50 xp is below the 100 at which level 2 begins, so a level-up needs
        // a higher value.
        answer->newBalance = newBalance;
        answer->endingXp = endingXp;
        return answer;
    }
    void answerDeal(std::shared_ptr<DealResponse> answer) {
        // The answer goes out as its base type HostObject, wrapped in a Value, which is the form
        // in which listeners get typed objects from a signal.
        signal("VideoPokerDealResponse")->dispatch(Value(std::static_pointer_cast<HostObject>(answer)));
    }
    void answerDraw(std::shared_ptr<DrawResponse> answer) {
        signal("VideoPokerDrawResponse")->dispatch(Value(std::static_pointer_cast<HostObject>(answer)));
    }
    void fail(const std::string& message) { signal("VideoPokerFailureResponse")->dispatch(Value(message)); }

    // --- The player's hands ---
    void press() { bar->deal->dispatch(); }
    void touch(int position, TouchPhase phase = TouchPhase::Ended) {
        // The position is not checked and must be that of an existing card, 0 to 4 in this layout.
        auto card = view->cards()[position];
        Touch t(1, phase, Point{1, 1});
        // The target is set by hand and the event sent to the card itself, so no hit test takes
        // place and the point (1, 1) does not choose the card.
        t.setTarget(card);
        TouchEvent event({t});
        card->dispatchEvent(event);
    }
    // Deals the standard hand and waits until Draw is offered.
    void dealHand(std::vector<std::string> hand = {"Ah", "Kd", "7c", "7s", "2h"}) {
        // The order matters: the press makes the screen ask for a deal, the answer brings the
        // cards, and the time lets them turn. The default hand holds a pair of sevens at positions
        // 2 and 3, too low to pay in Jacks or Better.
        press();
        answerDeal(dealt(std::move(hand)));
        advance(0.6);
    }
    // Takes the list and leaves an empty one, so each call returns only what came since the last.
    // It needs a bar, thus an opened screen.
    std::vector<std::string> takeCalls() { return std::exchange(bar->calls, {}); }
    std::vector<bool> holds() const {
        std::vector<bool> out;
        // The flags follow the order of the cards, so holds()[2] answers for the card that
        // touch(2) reaches.
        for (const auto& card : view->cards()) out.push_back(card->hold());
        return out;
    }
    std::vector<std::string> stats() const { return bed.bed.log.only("stat Load/theme_progress"); }

    // Set it before open(), which builds the layout from it.
    int layoutRows = 9;
    SoundRecorder recorder;
    PlayerModelFixture players;
    std::shared_ptr<VideoPokerSpec> spec = std::make_shared<VideoPokerSpec>();
    std::shared_ptr<VTGSlotsPlayerModel> player;
    std::shared_ptr<RecordingVideoPoker> service = std::make_shared<RecordingVideoPoker>();
    std::shared_ptr<RecordingPromotions> promotions = std::make_shared<RecordingPromotions>();
    std::shared_ptr<PopupQueue> popups = std::make_shared<PopupQueue>();
    std::shared_ptr<ProcessDelayedEventsCommandSignal> release = std::make_shared<ProcessDelayedEventsCommandSignal>();
    std::shared_ptr<DelayedEventsModel> delayed = std::make_shared<DelayedEventsModel>();
    std::shared_ptr<GoToGameSignal> goToGame = std::make_shared<GoToGameSignal>();
    std::shared_ptr<GoToLobbySignal> goToLobby = std::make_shared<GoToLobbySignal>();
    std::shared_ptr<PopupSignal> showStore = std::make_shared<PopupSignal>("ShowStoreSignal");
    std::shared_ptr<ShowLevelUpSignal> showLevelUp = std::make_shared<ShowLevelUpSignal>();
    // Shared with the view, so its calls can still be read after the screen is gone.
    std::shared_ptr<VideoPokerBarStandIn> bar;
    std::shared_ptr<VideoPokerView> view;
    std::shared_ptr<VideoPokerMediator> mediator;
    std::vector<std::string> heard;
    std::vector<Connection> connections;
    // Member order counts: this is built before the recorder on the next line is installed and
    // destroyed after reports is released. Both exist before the constructor's body runs, so
    // errors reported during the setup are recorded too.
    ErrorReportingReset resetReporting;
    std::shared_ptr<lumi::RecordingErrorReporter> reports = lumi::RecordingErrorReporter::install();
};

}  // namespace lumi::testing
