#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/controller/IStatsController.h"
#include "core/model/MessageBoxData.h"
#include "core/service/IPromotionsService.h"
#include "core/service/IViralService.h"
#include "core/signals/BaseSignal.h"
#include "server/model/User.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/PlayerService.h"
#include "src/server/support/PlayerModelFixture.h"
#include "src/server/support/ServiceTestBed.h"

namespace lumi::testing {

// Keeps every sample and the start time it is given; the time since launch is fixed.
class FakeStats : public IStatsController {
public:
    struct Event {
        Counter counter;
        double value, time;
        bool first;
        double sampleRate;
    };
    void event(const Counter& counter, double value, double time, bool first, double sampleRate) override {
        events.push_back({counter, value, time, first, sampleRate});
    }
    double elapsedSinceLaunch() const override { return 4321; }
    void setStartTime(double ms) override { startTime = ms; }
    double latency() const override { return 0; }

    std::vector<Event> events;
    double startTime = std::nan("");
};

// The viral and promotions services as the player service calls them, into one ordered log.
class RecordingViral : public IViralService {
public:
    explicit RecordingViral(std::vector<std::string>& log) : log_(log) {}
    void checkViralRequests(const Value& player) override { log_.push_back("checkViralRequests " + json::write(player["xp"])); }
    void setViralTrackingRecords() override { log_.push_back("setViralTrackingRecords"); }

private:
    std::vector<std::string>& log_;
};

class RecordingPromotions : public IPromotionsService {
public:
    explicit RecordingPromotions(std::vector<std::string>& log) : log_(log) {}
    void processPromotions(const Value& answer) override {
        log_.push_back(std::string("processPromotions") + (answer["player"].asObject() ? " with the player" : ""));
    }

private:
    std::vector<std::string>& log_;
};

// A player service over the scripted transport with a casino player model, a user record,
// recorded statistics, counted signals and boot steps, and recording viral and promotions
// services; "steps" holds, in order, what the answer handling called out.
class PlayerServiceBed : public ServiceTestBed {
public:
    PlayerServiceBed() {
        displayMessageBox->add([this](const ValueList& values) {
            boxes.push_back(values.empty() ? nullptr : values[0].asHost<MessageBoxData>());
        });
        initializePlayerSettings->add([this](const ValueList&) { steps.push_back("InitializePlayerSettingsSignal"); });
        appLinkProcessed->add([this](const ValueList&) { steps.push_back("AppLinkProcessedSignal"); });
        service = std::make_unique<PlayerService>(dependencies(), player, collaborators());
    }

    PlayerService::Collaborators collaborators() {
        PlayerService::Collaborators c;
        c.user = user;
        c.stats = stats;
        c.displayMessageBox = displayMessageBox;
        c.initializePlayerSettings = initializePlayerSettings;
        c.appLinkProcessed = appLinkProcessed;
        c.promotions = [this] { return promotions; };
        c.viral = [this] { return viral; };
        c.incrementBootProgress = [this] { ++bootSteps; };
        return c;
    }

    PlayerModelFixture models;
    // The developer trace from here on (the models' fixture captures one of its own).
    DebugTraceCapture traced;
    std::shared_ptr<VTGSlotsPlayerModel> player = models.make<VTGSlotsPlayerModel>();
    std::shared_ptr<User> user = std::make_shared<User>();
    std::shared_ptr<FakeStats> stats = std::make_shared<FakeStats>();
    std::shared_ptr<BaseSignal> displayMessageBox = std::make_shared<BaseSignal>("DisplayMessageBoxSignal");
    std::shared_ptr<BaseSignal> initializePlayerSettings = std::make_shared<BaseSignal>("InitializePlayerSettingsSignal");
    std::shared_ptr<BaseSignal> appLinkProcessed = std::make_shared<BaseSignal>("AppLinkProcessedSignal");
    std::vector<std::string> steps;
    std::shared_ptr<RecordingViral> viral = std::make_shared<RecordingViral>(steps);
    std::shared_ptr<RecordingPromotions> promotions = std::make_shared<RecordingPromotions>(steps);
    std::vector<std::shared_ptr<MessageBoxData>> boxes;
    int bootSteps = 0;
    std::unique_ptr<PlayerService> service;
};

}  // namespace lumi::testing
