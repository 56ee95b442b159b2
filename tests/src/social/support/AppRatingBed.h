/*
 * Surrounds a MobileAppRatingService with parts a test can set and read directly. A test chooses
 * settings, player state and time on the bed, calls make(), and follows the outcome through the
 * log, the pop-up queue and lastDone. Prompts and eligibility requests go into the same log, so
 * their order can be checked. The service asks the bed for the clock and the tournament flag
 * through callbacks, so changes after make() still count and the bed must outlive the service.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/signals/PopupSignal.h"
#include "core/util/PopupQueue.h"
#include "server/dataModel/spec/GameSettings.h"
#include "server/dataModel/spec/GameSpecs.h"
#include "server/model/PlayerModel.h"
#include "server/service/IEncryptedStorage.h"
#include "social/service/MobileAppRatingService.h"
#include "src/server/support/SessionServiceFakes.h"

namespace lumi::testing {

// Numbers by key; `failing` makes every read throw, as a broken store would.
class NumberStorage : public IEncryptedStorage {
public:
    void clearForLogin() override {}
    void clearFacebookTokens() override {}
    void clearAll() override { numbers.clear(); }
    bool hasKey(std::string_view key) override { return numbers.count(std::string(key)) != 0; }
    int32_t getInt(std::string_view) override { return 0; }
    void setInt(std::string_view, int32_t) override {}
    std::optional<std::string> getString(std::string_view) override { return std::nullopt; }
    void setString(std::string_view, std::optional<std::string_view>) override {}
    double getNumber(std::string_view key) override {
        // Only number reads look at the flag; hasKey and setNumber keep working while it is set.
        if (failing) throw std::runtime_error("store unavailable");
        auto it = numbers.find(std::string(key));
        // A key that was never written reads as 0, so only hasKey tells it from a stored 0.
        return it == numbers.end() ? 0 : it->second;
    }
    void setNumber(std::string_view key, double value) override { numbers[std::string(key)] = value; }

    std::map<std::string, double> numbers;
    bool failing = false;
};

// The player service's eligibility requests, written to the shared log.
class RatingPlayers : public FakePlayers {
public:
    explicit RatingPlayers(Log& log) : FakePlayers(log), log_(log) {}
    void setAppRatingPromptElligibility(bool elligible) override {
        log_.push_back(std::string("setAppRatingPromptElligibility ") + (elligible ? "true" : "false"));
    }

private:
    Log& log_;
};

// The rating service over a real pop-up queue and "RateAppSignal", a hand-set wall clock and
// a calendar of plain 24-hour days (the zone's own days are the calendar's tests).
struct AppRatingBed {
    AppRatingBed() {
        specs->initialize(Value());
        player->elligibleForRatingPrompt = true;
        // The prompt's function needs a listener, or it ends the entry at once.
        rateApp->add([this](const ValueList& values) {
            log.push_back("RateAppSignal");
            // Keeps the last value of the signal, or undefined when it came with none, so a test
            // can get at it after the prompt was raised.
            lastDone = values.empty() ? Value() : values.back();
        });
    }

    std::unique_ptr<MobileAppRatingService> make() {
        AppRatingCollaborators c;
        c.specs = specs;
        c.player = player;
        c.storage = storage;
        c.players = players;
        c.popups = popups;
        c.rateApp = rateApp;
        c.inTournament = [this] { return tournament; };
        c.nowMs = [this] { return now; };
        // Widening before the multiplication matters: 30 days are 2,592,000,000 ms, more than an
        // int32_t holds.
        c.daysLater = [](int64_t wallMs, int32_t days) { return wallMs + int64_t(days) * 86'400'000; };
        return std::make_unique<MobileAppRatingService>(std::move(c));
    }

    // Until this is called the store has no rating settings from the bed, as the constructor
    // initializes it with an undefined value.
    void settings(int32_t days, std::vector<int32_t> levels, std::vector<int32_t> bigWins) {
        auto s = std::make_shared<GameSettings>();
        s->setId(1);
        s->daysUntilRateAppReprompt = days;
        s->levelsToPromptRateAppOn = std::move(levels);
        s->bigWinsToPromptRateAppOn = std::move(bigWins);
        specs->addSpec(s);
    }

    bool queued() const { return popups->isInQueue(MobileAppRatingService::POPUP_NAME); }

    // Declared ahead of players, which is built with a reference to it.
    Log log;
    std::shared_ptr<GameSpecs> specs = std::make_shared<GameSpecs>();
    std::shared_ptr<PlayerModel> player = std::make_shared<PlayerModel>();
    std::shared_ptr<NumberStorage> storage = std::make_shared<NumberStorage>();
    std::shared_ptr<RatingPlayers> players = std::make_shared<RatingPlayers>(log);
    std::shared_ptr<PopupQueue> popups = std::make_shared<PopupQueue>();
    std::shared_ptr<PopupSignal> rateApp = std::make_shared<PopupSignal>("RateAppSignal");
    Value lastDone;
    bool tournament = false;
    int64_t now = 1'800'000'000'000;
};

}  // namespace lumi::testing
