#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/schedule/ProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "platform/clock/FrameClock.h"
#include "platform/inject/Injector.h"
#include "platform/locale/IcuLocaleFormatter.h"
#include "platform/time/FakeClock.h"
#include "server/dataModel/spec/GameSpecs.h"
#include "server/model/ExperimentModel.h"
#include "server/model/PlayerModel.h"
#include "src/server/support/RecordMapping.h"
#include "src/server/support/SpecStoreFixture.h"

namespace lumi::testing {

// What a player model is built with: a spec store holding the level table (levels begin at
// 0, 100, 300 and 700 xp), the game settings and the free-chip spec (60 minutes); the
// experiment model; a scheduler on a clock at CLIENT_NOW whose server runs 5 s behind; the two
// application signals, counted; and a reporter that keeps the client errors. Player objects
// are applied through the player service's kind of mapper.
class PlayerModelFixture {
public:
    static constexpr double CLIENT_NOW = 1'700'000'000'000.0;
    static constexpr double SERVER_BEHIND = 5'000;

    PlayerModelFixture() {
        specs.initialize(SpecStoreFixture::json(R"([
            {"_type": "x.LevelSpec", "id": 1, "xpToNextLevel": [0, 100, 200, 400]},
            {"_type": "x.GameSettings", "id": 1, "prizeWheelResetTime": 72000000},
            {"_type": "x.FreeChipSpec", "id": 1, "chipDripMinutes": 60}
        ])"));
        processManager->setServerTime(Date{CLIENT_NOW - SERVER_BEHIND});
        in->mapInstance<IGameSpecs>(std::shared_ptr<IGameSpecs>(std::shared_ptr<void>(), &specs));
        in->mapInstance(experiments);
        in->mapInstance(processManager);
        in->mapInstance(updateFriendsStatus, "UpdateFriendsStatusSignal");
        in->mapInstance(saveSettings, "SaveSettingsSignal");
        in->mapInstance<IClientErrorReporter>(std::shared_ptr<IClientErrorReporter>(std::shared_ptr<void>(), &mapping.errors));
        updateFriendsStatus->add([this](const ValueList&) { ++friendsStatusUpdates; });
        saveSettings->add([this](const ValueList&) { ++settingsSaves; });
    }

    template <typename Model>
    std::shared_ptr<Model> make() {
        return in->instantiate<Model>();
    }

    void apply(PlayerModel& model, std::string_view playerJson) {
        model.applyPlayerObject(RecordMapping::json(playerJson), mapping.mapper);
    }

    SpecStoreFixture specStore;
    GameSpecs& specs = specStore.specs;
    RecordMapping mapping;
    FakeClock clock{static_cast<int64_t>(CLIENT_NOW)};
    std::shared_ptr<FrameClock> frameClock = std::make_shared<FrameClock>();
    std::shared_ptr<ProcessManager> processManager = std::make_shared<ProcessManager>(frameClock, clock);
    std::shared_ptr<ExperimentModel> experiments =
        std::make_shared<ExperimentModel>(std::make_shared<IcuLocaleFormatter>("en_US"));
    std::shared_ptr<BaseSignal> updateFriendsStatus = std::make_shared<BaseSignal>("UpdateFriendsStatusSignal");
    std::shared_ptr<BaseSignal> saveSettings = std::make_shared<BaseSignal>("SaveSettingsSignal");
    int friendsStatusUpdates = 0;
    int settingsSaves = 0;
    std::shared_ptr<Injector> in = Injector::create();
};

// Records what a signal sends: one line per dispatch, its values as text joined by ",".
class SignalLog {
public:
    SignalLog& listen(BaseSignal& signal, std::string label) {
        connections_.push_back(signal.add([this, label](const ValueList& values) {
            std::string line = label;
            for (std::size_t i = 0; i < values.size(); ++i) line += (i ? "," : " ") + Coercion::toText(values[i]);
            lines.push_back(line);
        }));
        return *this;
    }
    std::vector<std::string> lines;

private:
    std::vector<Connection> connections_;
};

}  // namespace lumi::testing
