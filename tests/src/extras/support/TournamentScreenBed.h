/*
 * Builds the services that tournament screens read and maps them in the injector before a test
 * body runs. Derived beds add services of their own and write layout JSON with element() and
 * joined(). step() moves the stage and both tween clocks together, while wall time is held apart
 * in `clock`, which step() does not advance itself.
 */
#pragma once

// The screens of the tournament listing in a headless world: the screen test's stage and
// bundles, the spec store with three machines (7 ordinary, 8 a tournament of one hour, 9 a
// tournament without a length), the slot game, the player model and a clock.

#include <memory>
#include <string>

#include "core/record/ClassRegistry.h"
#include "core/signals/BaseSignal.h"
#include "platform/time/FakeClock.h"
#include "platform/time/IClock.h"
#include "platform/tween/TweenClock.h"
#include "platform/ui/ValidationQueue.h"
#include "server/dataModel/spec/GameSpecs.h"
#include "server/dataModel/spec/StartupData.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/util/ServerClasses.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/model/SlotsBankModel.h"
#include "slots/util/SlotsClasses.h"
#include "src/screen/support/PlainTweenAnimations.h"
#include "src/screen/view/ScreenFixture.h"

namespace lumi::testing {

class TournamentScreenBed : public ScreenTest {
protected:
    TournamentScreenBed() {
        registerServerClasses(ClassRegistry::shared());
        registerSlotsClasses(ClassRegistry::shared());
        ScreenServices::setAnimationManagerFactory([this] { return std::make_unique<PlainTweenAnimations>(tweens); });
        injector->mapInstance<VTGSlotsPlayerModel>(slotsPlayer);
        // The same model under its base type, so a change made through one mapping is seen through
        // the other.
        injector->mapInstance<PlayerModel>(slotsPlayer);
        injector->mapInstance<IGameSpecs>(specs);
        injector->mapInstance<SlotsBankModel>(bank);
        injector->mapInstance<IClock>(clock);
        injector->mapInstance<BaseSignal>(slideOut, "TournamentSideBarSlideOutSignal");
        specs->initialize(Value(Object::make()));
        auto startup = std::make_shared<StartupData>();
        for (auto [id, tournament, duration] : {std::tuple{7, false, 0}, {8, true, 3600}, {9, true, 0}}) {
            auto spec = std::make_shared<SlotMachineSpec>();
            spec->setId(id);
            spec->setTheme("Theme" + std::to_string(id));
            spec->tournament = tournament;
            spec->tournamentDuration = duration;
            // The store and the startup data are handed the same spec object.
            specs->addSpec(spec);
            startup->slotSpecs.push_back(spec);
        }
        specs->setStartupData(Value(std::shared_ptr<HostObject>(startup)));
    }
    // The global tween clock outlives the bed, so tweens left on it would run on into the next
    // test.
    ~TournamentScreenBed() override { TweenClock::global().killAll(); }

    // `params` follows the name directly, so it must begin with a comma, as in `, "width": 300`.
    static std::string element(const std::string& cls, const std::string& name, const std::string& params = "") {
        return R"({"cls": ")" + cls + R"(", "customParams": {}, "params": {"name": ")" + name + "\"" + params + "}}";
    }
    // The parts "a" and "b" give "a,b". An empty part in the middle would leave two commas in a
    // row, which is not valid JSON.
    static std::string joined(std::initializer_list<std::string> parts) {
        std::string out;
        for (const auto& part : parts) out += (out.empty() ? "" : ",") + part;
        return out;
    }
    // Frames of a tenth of a second each, on the scheduler and on the tween clocks.
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // The scheduler runs first, then validation, then the enter-frame event, and the
            // tweens move last. Ten steps make one second of animation.
            frame();
            ui::ValidationQueue::forStage(*stage)->validate();
            stage->broadcastEnterFrame(0.1);
            tweens.advance(0.1);
            TweenClock::global().advance(0.1);
        }
    }

    TweenClock tweens;
    std::shared_ptr<VTGSlotsPlayerModel> slotsPlayer = std::make_shared<VTGSlotsPlayerModel>();
    std::shared_ptr<GameSpecs> specs = std::make_shared<GameSpecs>();
    std::shared_ptr<SlotsBankModel> bank = std::make_shared<SlotsBankModel>();
    // A fixed start, so times worked out from it are the same on each run.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(1'700'000'000'000);
    std::shared_ptr<BaseSignal> slideOut = std::make_shared<BaseSignal>("TournamentSideBarSlideOutSignal");
};

}  // namespace lumi::testing
