/*
 * Opens a side bar view against hand-driven services, with bundles built from JSON strings. open()
 * readies the bundles before it makes the view, then runs frames until the view has loaded or is
 * torn down. Requests for the current list stop in `listing` until the test passes a list, built
 * with player(), game() and gameList(), to answerCurrent(). Signals sent meanwhile are kept as
 * text and read with takeSent(). Times are offsets from the base bed's fake clock, and the
 * destructor closes a bar that is still open.
 */
#pragma once

// The tournament side bar with its real contents in a headless world: the bed of the
// tournament screens, the controls' and the extras' layout elements, a tournament listing
// answered by hand, the signals the carousel sends, and bundles whose layouts carry five
// leaderboard rows (the frame's for the leaderboard, "List_layout" for the carousel's pages)
// and the rank and machine pictures.

#include <memory>
#include <string>
#include <vector>

#include "controls/util/ControlsClasses.h"
#include "core/signals/GoToGameSignal.h"
#include "extras/layout/extensions/SlotsTournamentPlayer.h"
#include "extras/util/ExtrasClasses.h"
#include "extras/view/slots/SlotsSideBarView.h"
#include "platform/texture/CompressedTexture.h"
#include "platform/texture/PixelBuffer.h"
#include "platform/value/ByteArray.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceTypes.h"
#include "server/service/ISlotsService.h"
#include "slots/dataModel/GameList.h"
#include "slots/dataModel/SlotGameSummary.h"
#include "slots/util/SlotsUtil.h"
#include "platform/event/Connection.h"
#include "src/extras/support/TournamentScreenBed.h"

namespace lumi::testing {

// The tournament listing, answered by hand: it notes every request and keeps the last
// callbacks of the current list until answered.
class HandListing : public ISlotsTournamentsService {
public:
    bool alreadyAsking() const override { return asking; }
    std::shared_ptr<GameList> availableTournaments() const override { return available; }
    std::shared_ptr<GameList> currentTournaments() const override { return current; }
    void expireAvailableTournaments() override {
        // The list stays in place and only its age goes back to the epoch, so code that compares
        // the age with the clock sees an old list whose games can still be read.
        if (available) available->age = Date{0};
    }
    // Counts the request but drops the success callback: nothing here answers for the available
    // list, so a test fills `available` itself. Failure is reported only while a request for the
    // current list is open, and then at once, inside the call.
    void getAvailableTournaments(ServiceCallback success, ServiceCallback failure) override {
        ++availableAsks;
        if (asking) {
            if (failure) failure({});
            return;
        }
        (void)success;
    }
    void getCurrentTournaments(ServiceCallback success, ServiceCallback failure) override {
        ++currentAsks;
        if (asking) {
            if (failure) failure({});
            return;
        }
        // One request is open at a time. A second one before the answer is counted, fails at once
        // above and leaves the first one's callback in place.
        asking = true;
        success_ = std::move(success);
    }
    // The current list arrives (none: the request failed).
    void answerCurrent(std::shared_ptr<GameList> list) {
        // The flag and the stored callback are cleared before the callback runs, so a callback
        // that asks again opens a new request instead of being refused. A null list ends the
        // request with no callback run and leaves `current` as it was.
        asking = false;
        auto success = std::move(success_);
        success_ = {};
        if (!list) return;
        current = std::move(list);
        if (success) success({});
    }

    bool asking = false;
    int availableAsks = 0;
    int currentAsks = 0;
    std::shared_ptr<GameList> available;
    std::shared_ptr<GameList> current;

private:
    ServiceCallback success_;
};

class SideBarContentBed : public TournamentScreenBed {
protected:
    static constexpr int ROWS = 5;

    SideBarContentBed() {
        registerControlsElements(*registry);
        registerExtrasElements(*registry);
        injector->mapInstance<ISlotsTournamentsService>(listing);
        injector->mapInstance<GoToGameSignal>(goToGame, "GoToGameSignal");
        // Both plain signals are mapped as BaseSignal, so only the name tells them apart.
        injector->mapInstance<BaseSignal>(goToTournaments, "GoToTournamentsSignal");
        injector->mapInstance<BaseSignal>(slideIn, "TournamentSideBarSlideInSignal");
        const std::pair<BaseSignal*, std::string> named[] = {
            {goToGame.get(), "GoToGame"}, {goToTournaments.get(), "GoToTournaments"}, {slideIn.get(), "SlideIn"}};
        for (const auto& entry : named) {
            // The label is copied into each listener because the array ends with the constructor
            // while the listeners run later. A signal sent with 8 and 12 gives "GoToGame 8 12"; a
            // value without a number is written as -1, and fractions are cut off.
            const std::string label = entry.second;
            connections.push_back(entry.first->add([this, label](const ValueList& values) {
                std::string line = label;
                for (const auto& value : values) line += " " + std::to_string(static_cast<int>(value.asNumber().value_or(-1)));
                sent.push_back(line);
            }));
        }
        // Machine 8: a tournament of three prize places and four seats.
        if (auto machine = SlotsUtil::getSlotsSpec(*specs, 8)) {
            machine->tournamentPrizePool = {500, 300, 100};
            machine->maxPlayers = 4;
        }
        // Machine 7 stays an ordinary machine but gets five prizes and five seats, one for each of
        // the ROWS rows, while machine 8 leaves rows without a prize or a seat.
        if (auto machine = SlotsUtil::getSlotsSpec(*specs, 7)) {
            machine->tournamentPrizePool = {900, 400, 200, 100, 50};
            machine->maxPlayers = 5;
        }
    }
    ~SideBarContentBed() override { close(); }

    // Builds one layout element as JSON. A Quad named Chip gets empty customParams, params holding
    // just the name, and two constructorParams of 8. `params` is pasted right after the name, so
    // it must start with its own comma; `children` is a list already joined by commas. Nothing is
    // escaped, so names must not contain quotes.
    static std::string node(const std::string& cls, const std::string& name, const std::string& tag = "",
                            const std::string& children = "", const std::string& params = "") {
        std::string out = R"({"cls": ")" + cls + R"(", "customParams": {)" +
                          (tag.empty() ? "" : R"("tag": ")" + tag + "\"") + R"(}, "params": {"name": ")" + name +
                          "\"" + params + "}";
        if (cls == "scene.display.Quad") out += R"(, "constructorParams": [{"value": 8}, {"value": 8}])";
        if (!children.empty()) out += R"(, "children": [)" + children + "]";
        return out + "}";
    }
    static std::string rowNode(int i) {
        const std::string parts = joined({node("scene.display.Quad", "Highlight"), node("control.controls.ImageLoader", "Pic"),
                                          node("scene.display.Quad", "Corners"), node("control.controls.Label", "Name"),
                                          node("layout.extensions.LabelOdometer", "Value"),
                                          node("layout.extensions.LabelOdometer", "Prize"), node("scene.display.Quad", "Chip"),
                                          node("control.controls.ImageLoader", "RankBkg"),
                                          node("layout.extensions.LabelOdometer", "Rank")});
        // Holder0 carries the tag Player and wraps Row0, which has the nine parts as its children.
        // The index keeps the names of the five rows apart.
        return node("scene.display.Sprite", "Holder" + std::to_string(i), "Player",
                    node(std::string(SlotsTournamentPlayer::CLASS_NAME), "Row" + std::to_string(i), "", parts));
    }
    static std::string rowNodes() {
        std::string out;
        for (int i = 0; i < ROWS; ++i) out += (out.empty() ? "" : ",") + rowNode(i);
        return out;
    }
    static std::string frameControls() {
        return joined({element("control.controls.Label", "TimerLabel"), element("control.controls.Button", "TabButton"),
                       element("control.controls.ToggleButton", "DisplayToggle"),
                       element("control.controls.ToggleButton", "DisplayToggleGraphic")});
    }
    static std::string animations() {
        std::string out;
        // All four tweens target TimerLabel, which frameControls() puts into both slide menu
        // layouts, so one set of animations fits either.
        for (const char* name : {"OnShowInGame", "OnHideInGame", "OnShowOutOfGame", "OnHideOutOfGame"}) {
            out += std::string(out.empty() ? "" : ", ") + "\"" + name +
                   R"(": {"duration": 0.3, "target": "TimerLabel", "to": {"alpha": 0.5}})";
        }
        return "{" + out + "}";
    }
    // A 4 by 2 picture of that name in the bundle.
    void readyTexture(const std::shared_ptr<ResourceBundle>& bundle, const std::string& name) {
        auto bytes = CompressedTexture::encode(PixelBuffer(4, 2, 0xFF336699));
        // The manager knows the picture by a path such as images2/TC_Theme7.png, while the bundle
        // lists it under the bare name TC_Theme7.
        auto resource = bed.manager->insertResource("images2/" + name + ".png", ResourceTypes::texture(),
                                                    Value(ByteArray::make(bytes)));
        bundle->insertResourceItem(ResourceTypes::texture(), name, resource);
    }
    void readyBundles(bool withPages = true) {
        const std::string carousel = layout(joined(
            {frameControls(), element("control.controls.Label", "InfoLabel"), quad("NoTourneys"), quad("YesTourneys"),
             element("control.controls.Button", "GoToTournamentsButton"), element("control.controls.Button", "GoToGameButton"),
             element("control.controls.ImageLoader", "GameIcon"),
             element("control.controls.LayoutGroup", "List", R"(, "width": 300, "height": 200)")}));
        const std::string page =
            R"({"layout": {"cls": "control.controls.LayoutGroup", "customParams": {}, "params": {"name": "page"}, "children": [)" +
            rowNodes() + "]}}";
        std::vector<std::pair<std::string, std::string>> json = {
            {"SlideMenu_In_layout", layout(joined({frameControls(), rowNodes()}))},
            {"SlideMenu_Out_layout", carousel},
            {"Animation", animations()}};
        if (withPages) json.emplace_back("List_layout", page);
        readyBundle("TournamentSlideOut", json);
        auto cards = readyBundle("TournamentCards");
        for (const char* name : {"HUD_Tournament_1stIcon", "HUD_Tournament_2ndIcon", "HUD_Tournament_3rdIcon",
                                 "HUD_Tournament_4thIcon", "HUD_Lobby_DefaultFBPic", "TC_Theme7", "TC_Theme8"})
            readyTexture(cards, name);
    }
    // Bar may be a class derived from SlotsSideBarView. The pointer comes back whether the view
    // loaded or was torn down, so the test checks which happened. `bar` holds just the latest
    // view, so call close() before opening another.
    template <typename Bar = SlotsSideBarView>
    std::shared_ptr<Bar> open(int32_t specId, bool withPages = true) {
        readyBundles(withPages);
        auto made = std::make_shared<Bar>(specId);
        bar = made;
        add(bar);
        frameUntil([&] { return bar->isLoaded() || bar->tornDown(); }, 30);
        return made;
    }
    // Does nothing when no bar is open, so a test may close early and the destructor then finds
    // nothing left to do. One frame runs between leaving the stage and disposal.
    void close() {
        if (!bar) return;
        bar->removeFromParent();
        frame();
        bar->dispose();
        bar.reset();
    }
    static std::shared_ptr<SlotMachinePlayer> player(const std::string& id, int place, double payout = 0,
                                                     const std::string& firstName = "") {
        auto p = std::make_shared<SlotMachinePlayer>();
        p->playerId = id;
        p->place = place;
        p->payout = payout;
        p->firstName = firstName;
        return p;
    }
    std::shared_ptr<SlotGameSummary> game(int32_t specId, int32_t gameId, std::optional<double> endInMs,
                                          std::vector<std::shared_ptr<SlotMachinePlayer>> players = {}) {
        auto g = std::make_shared<SlotGameSummary>();
        g->gameSpecId = specId;
        g->gameId = gameId;
        // With the clock at 1,700,000,000,000 ms, an `endInMs` of 60,000 gives an end of
        // 1,700,000,060,000; a negative value gives an end already past.
        if (endInMs) g->tournamentEnd = Date{static_cast<double>(clock->wallClockMs()) + *endInMs};
        g->players = std::move(players);
        return g;
    }
    std::shared_ptr<GameList> gameList(std::vector<std::shared_ptr<SlotGameSummary>> games, double ageMs = 0) {
        auto list = std::make_shared<GameList>();
        // `age` holds a moment, not a span: an `ageMs` of 5,000 stores the time five seconds
        // before now.
        list->age = Date{static_cast<double>(clock->wallClockMs()) - ageMs};
        list->games = std::move(games);
        return list;
    }
    Lines takeSent() {
        Lines out = std::move(sent);
        // A moved-from container is valid but not guaranteed to be empty, so it is cleared to make
        // the next call return only newer lines.
        sent.clear();
        return out;
    }

    std::shared_ptr<HandListing> listing = std::make_shared<HandListing>();
    std::shared_ptr<GoToGameSignal> goToGame = std::make_shared<GoToGameSignal>();
    std::shared_ptr<BaseSignal> goToTournaments = std::make_shared<BaseSignal>("GoToTournamentsSignal");
    std::shared_ptr<BaseSignal> slideIn = std::make_shared<BaseSignal>("TournamentSideBarSlideInSignal");
    Lines sent;
    std::vector<Connection> connections;
    std::shared_ptr<SlotsSideBarView> bar;
};

}  // namespace lumi::testing
