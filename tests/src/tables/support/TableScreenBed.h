#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "controls/util/ControlsClasses.h"
#include "core/record/Coercion.h"
#include "core/signals/GoToGameSignal.h"
#include "core/signals/GoToLobbySignal.h"
#include "platform/display/IColorable.h"
#include "platform/tween/TweenClock.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "src/core/support/RecordingErrorReporter.h"
#include "src/screen/view/ScreenFixture.h"
#include "support/TableServiceBed.h"
#include "tables/command/ResetTableCommand.h"
#include "tables/dataModel/spec/TableSpec.h"
#include "tables/layout/extensions/BlackjackCard.h"
#include "tables/layout/extensions/BlackjackHand.h"
#include "tables/layout/extensions/BlackjackMeter.h"
#include "tables/layout/extensions/BlackjackResultPopup.h"
#include "controls/layout/extensions/Label.h"
#include "tables/layout/extensions/BlackjackSeat.h"
#include "tables/mediator/BlackjackTableMediator.h"
#include "tables/util/TablesCardClasses.h"
#include "tables/view/BlackjackTableView.h"

namespace lumi::testing {

// The table screen's world: the demo table bundle "BlackjackTable" of the local game server
// (its "Game_layout" and "Variables"), a stand-in control bar, the table service over a
// scripted transport with the player "42", and every named signal the screen uses, recorded
// in order with the table bed's lines ("name value,value"). The reset command runs on the reset
// signal as the game binds it. A sit at table 55 (spec 4) has the snapshot given by `snapshot`.
class TableScreenBed : public ScreenTest {
protected:
    static constexpr const char* BAR = "BlackjackBarStandIn";

    TableScreenBed() {
        registerControlsElements(*registry);
        registerTablesElements(*registry);
        registerTablesClasses(tables.fx.specStore.registry);
        injector->mapInstance<PlayerModel>(tables.player);
        injector->mapInstance(tables.player);
        injector->mapInstance(tables.model);
        injector->mapInstance(tables.service);
        injector->mapInstance(tables.actions);
        injector->mapInstance(tables.reset);
        injector->mapInstance(tables.leave, "LeaveSignal");
        for (const char* name : {"ResetTableCompleteSignal", "StartProcessingActions", "StopProcessingActions",
                                 "PlayVideoPokerSignal", "PlayBlackjackSignal", "GoToTournamentsSignal", "ShowSpinnerSignal",
                                 "HideSpinnerSignal", "ShowLoadingViewSignal", "GameInteractiveSignal",
                                 "ProcessNextActionSignal"}) {
            auto signal = std::make_shared<BaseSignal>(name);
            injector->mapInstance(signal, name);
            signals[name] = signal;
            if (std::string(name) != "ProcessNextActionSignal") tables.listen(*signal, name);
        }
        injector->mapInstance(goToGame, "GoToGameSignal");
        injector->mapInstance(goToLobby, "GoToLobbySignal");
        tables.listen(*goToGame, "GoToGameSignal");
        tables.listen(*goToLobby, "GoToLobbySignal");
        signals["ProcessNextActionSignal"]->add([this](const ValueList&) { ++pumped; });
        loadStart->set("time", Value(0));
        injector->mapValue("loadStartTime", Value(loadStart));
        // The rebuild, as the reset command's mapping runs it.
        tables.reset->add([this](const ValueList&) {
            ResetTableCommand command;
            command.inject(*injector);
            command.execute();
        });
        mediatorMap.map<BlackjackTableView, BlackjackTableMediator>();
        BlackjackTableView::setControlsMaker([](BlackjackTableView&) {
            auto bar = std::make_shared<JournalScreen>(BAR);
            return std::static_pointer_cast<BaseLayoutView>(bar);
        });
        TweenClock::global().killAll();
    }
    ~TableScreenBed() override {
        BlackjackTableView::setControlsMaker(nullptr);
        TweenClock::global().killAll();
    }

    // The demo bundle's file.
    static std::string demoFile(const std::string& name) {
        std::ifstream in(std::string(LUMI_DEVSERVER_CONTENT) + "/../bundles/BlackjackTable/" + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // A table snapshot with the player "42" at seat 1 holding `playerHands`, the dealer holding
    // `dealerCards`, in state `state`, as an answer's "game".
    static std::string snapshotJson(const std::string& dealerCards, const std::string& playerHands,
                                    const std::string& state = "PLAY", bool seatsPlayer = true) {
        const std::string seats = seatsPlayer ? R"([{"_type": "x.SeatData", "seatNumber": 1, "chips": 900,
                      "player": {"_type": "x.TablePlayer", "userId": "42", "firstName": "Ann"},
                      "hands": )" + playerHands + "}]"
                                              : "[]";
        return R"({"_type": "x.TableData", "id": 55, "revision": 7, "specId": 4, "round": 3, "state": ")" + state +
               R"(", "serverTime": 1700000100000, "dealerCards": )" + dealerCards +
               R"(, "activeSeatNumber": 1, "activeHandNumber": 0, "shoeCardsRemaining": 250, "seats": )" + seats + "}";
    }

    // Sits at table 55 with the snapshot, through the service's answer.
    void sit(const std::string& game) {
        tables.fx.specs.initialize(SpecStoreFixture::json(
            R"([{"_type": "x.TableSpec", "id": 4, "theme": "Classic", "numberOfDecks": )" + std::to_string(decks) +
            R"(, "reshufflePercent": )" + std::to_string(reshufflePercent) + "}]"));
        tables.net.answerJson(R"({"status": "OK", "game": )" + game + "}");
        tables.service->sitAtTheme("Classic", {}, {});
        tables.netFrame();
        tables.netFrame();
        tables.model->id = 55;
        tables.model->revision = 7;
        tables.take();
    }

    // The screen on "game" with the demo layout; frames until it is laid out or gone.
    std::shared_ptr<BlackjackTableView> open() {
        readyBundle("BlackjackTable", {{"Game_layout", gameLayout.empty() ? demoFile("Game_layout.json") : gameLayout},
                                       {"Variables", demoFile("Variables.json")}});
        readyBundle(BAR, {{"Default_layout", layout(quad("bar"))}});
        auto spec = tables.fx.specs.getSpecAs<TableSpec>("TableSpec", 4);
        view = std::make_shared<BlackjackTableView>(spec);
        add(view);
        frameUntil([&] { return view->isLoaded() || view->tornDown(); }, 20);
        mediator = std::dynamic_pointer_cast<BlackjackTableMediator>(mediatorMap.mediatorOf(view));
        return view;
    }
    // Sits and opens, then runs the first update (the first reset).
    void seatedAndOpen(const std::string& game) {
        sit(game);
        open();
        run(0.05);
    }

    // Time on the main clock, the tween clock and the stage's frames, in frames of 1/60 s.
    void run(double seconds) {
        double left = seconds;
        while (left > 1e-9) {
            const double step = left < 1.0 / 60 ? left : 1.0 / 60;
            bed.mainClock->advanceTime(step);
            TweenClock::global().advance(step);
            stage->broadcastEnterFrame(step);
            endOfFrame();
            left -= step;
        }
    }

    // The debug lines written since the start.
    Lines debug() const { return bed.consoleLines("DEBUG"); }
    bool logged(const std::string& level, const std::string& text) const {
        for (const auto& line : bed.consoleLines(level))
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // A completion the model would carry, and whether (how often) it was released.
    struct Probe {
        std::shared_ptr<CompletionSignal> signal = std::make_shared<CompletionSignal>();
        std::shared_ptr<int> count = std::make_shared<int>(0);
        Connection connection;
        Probe() {
            auto c = count;
            connection = signal->add([c](const ValueList&) { ++*c; });
        }
        Value value() const { return CompletionSignal::toValue(signal); }
        int released() const { return *count; }
    };

    std::shared_ptr<BlackjackSeat> seat(int i) const { return view->seat(i); }
    std::shared_ptr<BlackjackHand> hand(int s, int h) const { return seat(s)->hands()[static_cast<std::size_t>(h)]; }
    // The result the hand shows: "BLACKJACK", "WIN", the text of its other pop-up, or "".
    std::string shownResult(int s, int h) const {
        auto held = hand(s, h);
        auto shown = [](const DisplayObjectContainer* c, const char* n) {
            auto o = c ? c->getChildByName(n) : nullptr;
            return o && o->visible() ? o : nullptr;
        };
        if (shown(held.get(), "Result_BlackJack")) return "BLACKJACK";
        if (shown(held.get(), "Result_WIN")) return "WIN";
        auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(shown(held.get(), "Result_Push"));
        auto popup = holder ? std::dynamic_pointer_cast<BlackjackResultPopup>(holder->getChildByName("Result_Push")) : nullptr;
        if (popup && popup->visible() && popup->label()) return popup->label()->text();
        return "";
    }
    uint32_t meterColor(int s, int h) const {
        auto colorable = std::dynamic_pointer_cast<IColorable>(hand(s, h)->meter()->highlight());
        return colorable ? colorable->color() : 0xDEADBEEF;
    }
    int cardsShown(int s, int hand) const { return view->getNextCardIndex(s, hand); }
    std::string cardName(int s, int hand, int index) const {
        auto card = seat(s)->hands()[static_cast<std::size_t>(hand)]->getCard(index);
        return card ? card->name() : "";
    }

    // In place of the demo layout when not empty.
    std::string gameLayout;
    // The rules of the table's spec, read at the sit.
    int decks = 6;
    int reshufflePercent = 66;
    TableServiceBed tables;
    std::map<std::string, std::shared_ptr<BaseSignal>> signals;
    std::shared_ptr<GoToGameSignal> goToGame = std::make_shared<GoToGameSignal>();
    std::shared_ptr<GoToLobbySignal> goToLobby = std::make_shared<GoToLobbySignal>();
    Ref<Object> loadStart = Object::make();
    int pumped = 0;
    std::shared_ptr<BlackjackTableView> view;
    std::shared_ptr<BlackjackTableMediator> mediator;
    lumi::ErrorReportingReset resetReporting;
    std::shared_ptr<lumi::RecordingErrorReporter> reports = lumi::RecordingErrorReporter::install();
};

}  // namespace lumi::testing
