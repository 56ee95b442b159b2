#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/layout/extensions/Label.h"
#include "controls/layout/extensions/LayoutGroup.h"
#include "controls/layout/extensions/Odometer.h"
#include "core/schedule/MiniProcessManager.h"
#include "platform/json/JsonReader.h"
#include "src/controls/support/SoundRecorder.h"
#include "src/tables/support/CardBed.h"
#include "src/tables/support/TableHost.h"
#include "tables/layout/extensions/BlackjackHand.h"
#include "tables/layout/extensions/BlackjackMeter.h"
#include "tables/layout/extensions/BlackjackResultPopup.h"
#include "tables/layout/extensions/BlackjackSeat.h"

namespace lumi::testing {

inline const char* kTableSounds = R"({"soundList": {
    "Card_Deal": {"url": "sfx/Card_Deal.mp3"}, "Card_DealerShow": {"url": "sfx/Card_DealerShow.mp3"},
    "Card_Split": {"url": "sfx/Card_Split.mp3"}, "Card_Discard": {"url": "sfx/Card_Discard.mp3"},
    "Card_Clear": {"url": "sfx/Card_Clear.mp3"}, "UI_BlackJack": {"url": "sfx/UI_BlackJack.mp3"},
    "UI_21": {"url": "sfx/UI_21.mp3"}, "UI_Win": {"url": "sfx/UI_Win.mp3"}, "UI_Push": {"url": "sfx/UI_Push.mp3"},
    "Chips_Win": {"url": "sfx/Chips_Win.mp3"}}})";

// A hand as the table's layout makes it.
inline std::shared_ptr<BlackjackHand> makeHand() {
    auto hand = std::make_shared<BlackjackHand>();
    auto named = [](auto object, const char* name) {
        object->setName(name);
        return object;
    };
    hand->addChild(named(std::make_shared<Sprite>(), "Cards"));
    auto meter = named(std::make_shared<BlackjackMeter>(), "Meter");
    auto group = named(std::make_shared<Sprite>(), "MeterGroup");
    group->addChild(named(std::make_shared<Odometer>(nullptr, 60, 30), "MeterOdometer"));
    group->addChild(named(std::make_shared<Image>(CardAssets::plain(4, 4, 0xFFFFFFFF)), "Highlight"));
    meter->addChild(group);
    hand->addChild(meter);
    auto popup = [&](const char* name) {
        auto p = named(std::make_shared<BlackjackResultPopup>(), name);
        p->addChild(named(std::make_shared<Image>(CardAssets::plain(4, 4, 0xFFFFFFFF)), "Background"));
        p->addChild(named(std::make_shared<Label>(), "Text"));
        return p;
    };
    hand->addChild(popup("Result_BlackJack"));
    auto pushHolder = named(std::make_shared<Sprite>(), "Result_Push");
    pushHolder->addChild(popup("Result_Push"));
    hand->addChild(pushHolder);
    hand->addChild(popup("Result_WIN"));
    auto win = named(std::make_shared<Sprite>(), "WinContainer");
    win->addChild(named(std::make_shared<Image>(CardAssets::plain(4, 4, 0xFFFFFFFF)), "Chip"));
    win->addChild(named(std::make_shared<Odometer>(nullptr, 80, 30), "Win"));
    hand->addChild(win);
    return hand;
}

// The cards bed with a table host (the bed's scheduler, a sound manager whose plays show as
// "load sfx/<id>.mp3" lines, a pool of 30 cards, the shoe at (700, 40) and the discard pile at
// (40, 40) on the stage): a dealer's seat of one hand at (400, 100) and a player's
// seat of three hands at (400, 450), both on the stage, named, flagged and given the host as
// the table screen does. Time moves on both the tween clock and the scheduler.
class TableHostBed : public CardBed {
public:
    TableHostBed() {
        host->scheduler = scheduler;
        host->sounds = recorder.global->createMiniSoundManager("BlackjackTable");
        host->sounds->loadSoundListFromData(json::parse(kTableSounds).value, Value());
        for (int i = 0; i < 30; ++i) host->pool.put(makeCard(assets));
        host->shoe->setPosition(700, 40);
        host->discard->setPosition(40, 40);
        stage->addChild(host->shoe);
        stage->addChild(host->discard);
        dealer = seat(1, 400, 100);
        player = seat(3, 400, 450);
        dealer->setName("DealerSeat");
        player->setName("PlayerSeat");
        dealer->setTableView(host);
        player->setTableView(host);
        dealer->setIsDealer(true);
        dealer->hideInsurance(true);
        player->hideInsurance(true);
        dealer->clear();
        player->clear();
    }

    std::shared_ptr<BlackjackSeat> seat(int hands, double x, double y) {
        auto s = std::make_shared<BlackjackSeat>();
        auto holder = std::make_shared<Sprite>();
        holder->setName("Hands");
        for (int i = 0; i < hands; ++i) {
            auto slot = std::make_shared<Sprite>();
            slot->setPosition(250.0 * i, 0);
            slot->addChild(makeHand());
            holder->addChild(slot);
        }
        s->addChild(holder);
        auto marker = std::make_shared<LayoutGroup>();
        marker->setName("Insurance");
        s->addChild(marker);
        s->setPosition(x, y);
        stage->addChild(s);
        return s;
    }

    // Moves the tween clock and the scheduler to `seconds` after the start, in frames.
    void at(double seconds) {
        double left = seconds - now_;
        while (left > 1e-12) {
            const double step = left < 1.0 / 60 ? left : 1.0 / 60;
            now_ += step;
            scheduler->advanceTime(step);
            TweenClock::global().advance(step);
            left -= step;
        }
        now_ = seconds;
    }
    double now() const { return now_; }

    // A completion that writes down the time of its call.
    BlackjackSeat::Completion done() {
        return [this] { completions.push_back(now_); };
    }

    // The sound ids played since the last call.
    std::vector<std::string> sounds() {
        return takePlayedSounds(recorder.lines);
    }

    std::shared_ptr<BlackjackHand> hand(const std::shared_ptr<BlackjackSeat>& s, int i) { return s->hands()[i]; }

    SoundRecorder recorder;
    std::shared_ptr<TableHost> host = std::make_shared<TableHost>();
    std::shared_ptr<BlackjackSeat> dealer;
    std::shared_ptr<BlackjackSeat> player;

private:
    double now_ = 0;
};

}  // namespace lumi::testing
