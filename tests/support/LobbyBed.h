#pragma once

// The lobby in a small game: the stage with its six layers, the screens injected and mediated
// as the composition root does it, the lobby paired with its controller, the real scheduler on
// a hand-driven clock, the pop-up queue, the named signals the lobby hears and sends (each
// written to `log`), a recorder of the play steps added to "hidden" (each kept from running),
// the spec store with the demo lists, and the lobby's bundles ready in the resource manager.
// Frames are run by hand; the lobby's animations are plain tweens on a clock of the bed.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/controller/IStatsController.h"
#include "core/model/MessageBoxData.h"
#include "core/record/ClassRegistry.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "core/signals/GoToGameSignal.h"
#include "core/signals/GoToLobbySignal.h"
#include "core/util/DeviceProfile.h"
#include "core/util/PopupQueue.h"
#include "core/view/DisplayFactories.h"
#include "lobby/context/LobbyStartupBindings.h"
#include "lobby/mediator/lobby/LobbyMediator.h"
#include "lobby/util/LobbyClasses.h"
#include "lobby/view/lobby/ILobbyControls.h"
#include "lobby/view/lobby/LobbyView.h"
#include "platform/tween/TweenClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/ListCollection.h"
#include "platform/ui/PageIndicator.h"
#include "platform/ui/ValidationQueue.h"
#include "server/dataModel/PlayerSettingsData.h"
#include "server/dataModel/spec/GameSettings.h"
#include "server/dataModel/spec/GameSpecs.h"
#include "server/dataModel/spec/StartupData.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/processes/PlayBlackjack.h"
#include "server/processes/PlaySlots.h"
#include "server/processes/PlayVideoPoker.h"
#include "server/service/ISlotsService.h"
#include "server/util/ServerClasses.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/util/SlotsClasses.h"
#include "src/screen/support/PlainTweenAnimations.h"
#include "src/screen/view/ScreenFixture.h"

namespace lumi::testing {

// Statistics written down as "Category/action/label/qualifier/type=value"; the time since the
// launch is the bed's to set.
class LobbyStats : public IStatsController {
public:
    explicit LobbyStats(Lines& log) : log_(log) {}
    void event(const Counter& c, double value, double, bool, double) override {
        if (c.category == "Performance") return;
        log_.push_back(c.category.value_or("-") + "/" + c.action.value_or("-") + "/" + c.label.value_or("-") + "/" +
                       c.qualifier.value_or("-") + "/" + c.type.value_or("-") + "=" +
                       std::to_string(static_cast<long>(value)));
    }
    double elapsedSinceLaunch() const override { return elapsed; }
    void setStartTime(double) override {}
    double latency() const override { return 0; }
    double elapsed = 0;

private:
    Lines& log_;
};

// The services the arrival asks once each.
class LobbyTournaments : public ISlotsTournamentsService {
public:
    explicit LobbyTournaments(Lines& log) : log_(log) {}
    void expireAvailableTournaments() override {}
    void getAvailableTournaments(ServiceCallback, ServiceCallback) override { log_.push_back("getAvailableTournaments"); }

private:
    Lines& log_;
};

class LobbyProgressives : public ISlotsProgressiveService {
public:
    explicit LobbyProgressives(Lines& log) : log_(log) {}
    bool alreadyAsking() const override { return false; }
    EventDispatcher& dispatcher() override { return dispatcher_; }
    States& states() override { return states_; }
    void getCurrentStates(ServiceCallback, ServiceCallback) override { log_.push_back("getCurrentStates"); }
    void getCurrentStateOf(int32_t, int32_t, ServiceCallback, ServiceCallback) override {}

private:
    Lines& log_;
    EventDispatcher dispatcher_;
    States states_;
};

// A HUD bar that writes every operation down and has the two buttons unless told otherwise.
class RecordingLobbyControls : public BaseLayoutView, public ILobbyControls {
public:
    RecordingLobbyControls(Lines& log, bool buttons) : log_(log) {
        setName("Controls");
        setLayoutName("Controls_layout");
        if (buttons) {
            back_ = std::make_shared<ui::Button>();
            more_ = std::make_shared<ui::Button>();
        }
    }
    std::shared_ptr<ui::Button> backButton() override { return back_; }
    std::shared_ptr<ui::Button> moreSlotsButton() override { return more_; }
    void onFirstStart() override { log_.push_back("hud onFirstStart"); }
    void showBackButton() override { log_.push_back("hud showBackButton"); }
    void hideBackButton() override { log_.push_back("hud hideBackButton"); }
    void showMoreSlots() override { log_.push_back("hud showMoreSlots"); }
    void hideMoreSlots() override { log_.push_back("hud hideMoreSlots"); }
    void showTournament() override { log_.push_back("hud showTournament"); }
    void hideTournament() override { log_.push_back("hud hideTournament"); }

private:
    Lines& log_;
    std::shared_ptr<ui::Button> back_;
    std::shared_ptr<ui::Button> more_;
};

// What the lobby's bundle leaves out; everything is there by default.
struct LobbyParts {
    bool backdrop = true;    // "BKG_SlotsTournament" and "Drapes_SlotsTournament"
    bool hud = true;         // the recording HUD bar as "Controls"
    bool hudButtons = true;  // its back and more-slots buttons
    int tallSlots = 2;       // card slots of the page type "Talls"
    bool pmx = false;        // the second product variant ("isPMX" true in the bed's root)
    std::string pages;       // the "Pages" object in place of the demo's, when given
};

// The lobby of the demo lists: machines 101 to 106 (106 a tournament machine, 107 for a later
// client), the featured machine 101, the main ids 101 to 105 on "Talls" pages of two cards,
// the tournament id 106. The layout's "List" is 1600 by 400, so a 1200 page has insets of 200;
// the arrows are 100 wide.
class LobbyBed : public ScreenTest {
protected:
    LobbyBed() {
        registerServerClasses(ClassRegistry::shared());
        registerSlotsClasses(ClassRegistry::shared());
        registerLobbyClasses(ClassRegistry::shared());
        ScreenServices::setAnimationManagerFactory([this] { return std::make_unique<PlainTweenAnimations>(tweens); });
        slotsPlayer->setSettings(std::make_shared<PlayerSettingsData>());
        slotsPlayer->settings()->setSoundVolume(0.25);
        slotsPlayer->settings()->setMusicVolume(0.75);
        injector->mapInstance<VTGSlotsPlayerModel>(slotsPlayer);
        injector->mapInstance<PlayerModel>(slotsPlayer);
        injector->mapInstance<DisplayFactories>(factories);
        injector->mapInstance<IStatsController>(stats);
        injector->mapInstance<PopupQueue>(popups);
        injector->mapInstance<DisplayMessageBoxSignal>(messageBox);
        injector->mapInstance<ISlotsTournamentsService>(tournaments);
        injector->mapInstance<ISlotsProgressiveService>(progressives);
        injector->mapInstance<IGameSpecs>(specs);
        injector->mapValue("appVersion", Value("1.12.33"));
        auto loadStart = Object::make();
        loadStart->set("time", Value(400));
        injector->mapValue("loadStartTime", Value(loadStart));
        stats->elapsed = 1500;
        for (const char* name :
             {"GameInteractiveSignal", "ShowLoadingViewSignal", "HideLoadingViewSignal", "ShowSpinnerSignal",
              "PlayVideoPokerSignal", "PlayBlackjackSignal", "GoToTournamentsSignal"}) {
            auto signal = std::make_shared<BaseSignal>(std::string(name));
            injector->mapInstance<BaseSignal>(signal, name);
            named[name] = signal;
            connections.push_back(signal->add([this, name](const ValueList&) { log.push_back(name); }));
        }
        injector->mapInstance<GoToGameSignal>(goToGame, "GoToGameSignal");
        injector->mapInstance<GoToLobbySignal>(goToLobby, "GoToLobbySignal");
        connections.push_back(messageBox->add([this](const ValueList& values) {
            boxes.push_back(values[0].asHost<MessageBoxData>());
            log.push_back("box " + boxes.back()->title);
        }));
        registerLobbyScreen(*factories);
        pairLobbyMediators(mediatorMap);
        specs->initialize(Value(Object::make()));
        hiddenSteps_ = layers->getLayer("hidden")->addEventListener(Event::ADDED, [this](Event& event) {
            auto* process = dynamic_cast<Process*>(event.target());
            if (!process) return;
            if (auto* slots = dynamic_cast<PlaySlots*>(process)) {
                steps.push_back("PlaySlots " + std::to_string(slots->specId()) + " " + std::to_string(slots->gameId()));
            } else if (auto* poker = dynamic_cast<PlayVideoPoker*>(process)) {
                steps.push_back("PlayVideoPoker " + std::to_string(poker->specId()));
            } else if (auto* blackjack = dynamic_cast<PlayBlackjack*>(process)) {
                steps.push_back("PlayBlackjack " + blackjack->theme());
            } else {
                return;
            }
            log.push_back("step " + steps.back());
            // Kept from running: the games are not part of the lobby's tests.
            process->setComplete(true);
        });
    }
    ~LobbyBed() override {
        if (lobby) {
            lobby->removeFromParent();
            frame();
            lobby->dispose();
            lobby.reset();
        }
        TweenClock::global().killAll();
        if (DeviceProfile::current()) DeviceProfile::setCurrent(nullptr);
    }

    static std::shared_ptr<SlotMachineSpec> machine(int32_t id, bool tournament = false,
                                                    const char* minVersion = nullptr) {
        auto spec = std::make_shared<SlotMachineSpec>();
        spec->setId(id);
        spec->setTheme("Theme " + std::to_string(id));
        spec->tournament = tournament;
        if (minVersion) spec->setMinimumClientVersion(std::string(minVersion));
        return spec;
    }
    static Ref<Array> ids(std::initializer_list<int> values) {
        auto list = Array::make();
        for (int v : values) list->push(Value(v));
        return list;
    }
    // The demo static data: machines, settings and start-up data.
    void useDemoSpecs() {
        auto startup = std::make_shared<StartupData>();
        for (int32_t id : {101, 102, 103, 104, 105}) startup->slotSpecs.push_back(machine(id));
        startup->slotSpecs.push_back(machine(106, true));
        startup->slotSpecs.push_back(machine(107, false, "1.12.34"));
        for (const auto& spec : startup->slotSpecs) specs->addSpec(spec);
        specs->setStartupData(Value(std::shared_ptr<HostObject>(startup)));
        settings->setId(1);
        settings->featureLobbySpecId = 101;
        settings->slotsLobbySpecIds = mainIds;
        settings->slotsLobbySlotsTournamentSpecIds = ids({106});
        specs->addSpec(settings);
    }

    static std::string element(const std::string& cls, const std::string& name, const std::string& params = "") {
        return R"({"cls": ")" + cls + R"(", "customParams": {}, "params": {"name": ")" + name + "\"" + params + "}}";
    }
    std::string lobbyLayout() const {
        std::vector<std::string> children = {
            element("control.controls.LayoutGroup", "List", R"(, "width": 1600, "height": 400)"),
            element("control.controls.PageIndicator", "PageIndicator"),
            element("control.controls.Button", "LeftButton", R"(, "width": 100, "height": 50)"),
            element("control.controls.Button", "RightButton", R"(, "width": 100, "height": 50)"),
            sprite("Controls"),
            sprite("DailySpin"),
            sprite("MyTournaments"),
            quad("ClickBlock")};
        if (parts.backdrop) {
            children.push_back(quad("BKG_SlotsTournament"));
            children.push_back(quad("Drapes_SlotsTournament"));
        }
        std::string joined;
        for (const auto& child : children) joined += (joined.empty() ? "" : ",") + child;
        return layout(joined);
    }
    // The pages' lock slides take 0.3 s, their flip halves 0.2 s.
    static std::string animations() {
        auto tween = [](const std::string& target, double alpha) {
            return R"({"duration": 0.2, )" + (target.empty() ? "" : R"("target": ")" + target + R"(", )") +
                   R"("to": {"alpha": )" + std::to_string(alpha) + "}}";
        };
        auto slide = [](double alpha) { return R"({"duration": 0.3, "to": {"alpha": )" + std::to_string(alpha) + "}}"; };
        return "{\"OnShow\": " + tween("PageIndicator", 0.5) + ", \"EnableClickBlock\": " + tween("ClickBlock", 0.75) +
               ", \"DisableClickBlock\": " + tween("ClickBlock", 0.25) + ", \"OnFadeCurtainsIn\": " + tween("", 1) +
               ", \"OnFadeCurtainsOut\": " + tween("", 0) + ", \"ShowLock\": " + slide(0.9) +
               ", \"HideLock\": " + slide(0.1) + ", \"OnSwitchIn\": " + tween("", 0.5) +
               ", \"OnSwitchOut\": " + tween("", 1) + "}";
    }
    std::string pagesObject() const {
        if (!parts.pages.empty()) return parts.pages;
        std::string talls;
        for (int i = 0; i < parts.tallSlots; ++i) talls += std::string(i ? ", " : "") + "\"Tall\"";
        return R"({"Featured": ["Featured", "Promotion", "Promotion"], "Talls": [)" + talls +
               R"(], "Item": ["Item", "Item", "Item", "Item"], "Shorts": ["Short", "Short", "Short"],)"
               R"( "Tournament": ["Tournament", "Tournament", "Tournament"]})";
    }
    // The lobby's bundles: its own ("Lobby_layout", "Animation", "Pages"), "Music" with its
    // sound list, the card bundles, and the HUD's.
    void readyLobbyBundles() {
        readyBundle("Lobby", {{"Lobby_layout", lobbyLayout()}, {"Animation", animations()}, {"Pages", pagesObject()}});
        readyBundle("Music", {{"Sounds", R"({"sound": {"LobbyMusic": {"url": "s/LobbyMusic", "music": true}}})"}});
        for (const char* name :
             {"BlackjackCards", "SlotsTallCards", "TournamentCards", "VideoPokerCards", "LobbyAdCards"})
            readyBundle(name);
        readyBundle("Controls", {{"Controls_layout", layout("")}});
    }

    // The lobby with the section and card, on "game"; frames until it shows or goes.
    std::shared_ptr<LobbyView> open(std::optional<std::string> section = std::nullopt, int32_t specId = -1) {
        if (!specsReady_) {
            useDemoSpecs();
            specsReady_ = true;
        }
        if (parts.pmx) injector->mapValue("isPMX", Value(true));
        readyLobbyBundles();
        if (parts.hud) {
            const bool buttons = parts.hudButtons;
            factories->add(std::string(LobbyView::CONTROLS_CLASS), [this, buttons](Injector&, const Value&) {
                hud = std::make_shared<RecordingLobbyControls>(log, buttons);
                return hud;
            });
        }
        auto arguments = Object::make();
        arguments->set("section", section ? Value(*section) : Value::null());
        arguments->set("specId", Value(specId));
        lobby = std::dynamic_pointer_cast<LobbyView>(factories->make("LobbyView", *injector, Value(arguments)));
        add(lobby, "game");
        frameUntil([&] { return lobby->isLoaded() || lobby->tornDown(); }, 30);
        validate();
        return lobby;
    }
    std::shared_ptr<LobbyMediator> mediator() const {
        return std::dynamic_pointer_cast<LobbyMediator>(mediatorMap.mediatorOf(lobby));
    }
    // Frames of a tenth of a second each, on the scheduler and on the tween clocks.
    void step(int count = 1) {
        const double seconds = 0.1;
        for (int i = 0; i < count; ++i) {
            frame();
            validate();
            stage->broadcastEnterFrame(seconds);
            tweens.advance(seconds);
            TweenClock::global().advance(seconds);
        }
    }
    // The kit's pass over its controls, as the shell runs it once a frame.
    void validate() { ui::ValidationQueue::forStage(*stage)->validate(); }
    // The console's errors but the placeholder textures of the page dots, which the bed's
    // bundles do not hold.
    Lines lobbyErrors() const {
        Lines out;
        for (const auto& line : errors())
            if (line.rfind("Missing texture", 0) != 0) out.push_back(line);
        return out;
    }
    void press(const std::shared_ptr<DisplayObject>& button) {
        if (auto b = std::dynamic_pointer_cast<ui::Button>(button)) b->dispatchEventWith(ui::Button::TRIGGERED);
    }
    void useWebProfile() { DeviceProfile::setCurrent(&DeviceProfile::DEVICE_PROFILE_WEB); }
    Lines only(const std::string& prefix) const {
        Lines out;
        for (const auto& line : log)
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }

public:
    LobbyParts parts;
    Lines log;
    Lines steps;
    TweenClock tweens;
    Ref<Array> mainIds = ids({101, 102, 103, 104, 105});
    std::shared_ptr<VTGSlotsPlayerModel> slotsPlayer = std::make_shared<VTGSlotsPlayerModel>();
    std::shared_ptr<DisplayFactories> factories = std::make_shared<DisplayFactories>();
    std::shared_ptr<LobbyStats> stats = std::make_shared<LobbyStats>(log);
    std::shared_ptr<PopupQueue> popups = std::make_shared<PopupQueue>();
    std::shared_ptr<DisplayMessageBoxSignal> messageBox = std::make_shared<DisplayMessageBoxSignal>();
    std::shared_ptr<LobbyTournaments> tournaments = std::make_shared<LobbyTournaments>(log);
    std::shared_ptr<LobbyProgressives> progressives = std::make_shared<LobbyProgressives>(log);
    std::shared_ptr<GameSpecs> specs = std::make_shared<GameSpecs>();
    std::shared_ptr<GameSettings> settings = std::make_shared<GameSettings>();
    std::shared_ptr<GoToGameSignal> goToGame = std::make_shared<GoToGameSignal>();
    std::shared_ptr<GoToLobbySignal> goToLobby = std::make_shared<GoToLobbySignal>();
    std::map<std::string, std::shared_ptr<BaseSignal>> named;
    std::vector<std::shared_ptr<MessageBoxData>> boxes;
    std::vector<Connection> connections;
    std::shared_ptr<RecordingLobbyControls> hud;
    std::shared_ptr<LobbyView> lobby;

private:
    bool specsReady_ = false;
    Connection hiddenSteps_;
};

}  // namespace lumi::testing
