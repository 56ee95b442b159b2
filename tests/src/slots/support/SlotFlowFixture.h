#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/schedule/ProcessManager.h"
#include "platform/clock/FrameClock.h"
#include "platform/inject/Injector.h"
#include "platform/inject/SignalCommandMap.h"
#include "platform/json/JsonReader.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/statemachine/StatePayload.h"
#include "platform/statemachine/TransitionController.h"
#include "platform/time/FakeClock.h"
#include "slots/model/FSMLoggerModel.h"
#include "slots/util/statemachine/SlotFlowMachineBuilder.h"
#include "slots/util/statemachine/SlotFlowStateClasses.h"
#include "slots/util/statemachine/VTGStateMachine.h"
#include "src/core/support/RecordingErrorReporter.h"
#include "src/server/support/RecordingConsoleLog.h"
// For how transition results print.
#include "platform/statemachine/SmallMachine.h"

namespace lumi::testing {

// What building a slot-flow machine takes, made for one test: the main scheduler on a frame
// clock the test advances, a console that keeps its lines (the scheduler's errors and the
// logger's debug lines), the slot-flow state classes in a registry of the test's own, a
// container with its signal-command map, and the error reporter.
class SlotFlowFixture : public ::testing::Test {
protected:
    SlotFlowFixture() { scheduler->setConsoleModel(console); }

    static Value json(std::string_view text) {
        json::ParseResult parsed = json::parse(text);
        EXPECT_TRUE(parsed.ok()) << text;
        return parsed.value;
    }

    SlotFlowMachineBuilder::Parts parts() {
        return {injector, &commandMap, registry, logger, registerClasses};
    }
    std::shared_ptr<VTGStateMachine> build(std::string_view definition) {
        return SlotFlowMachineBuilder::build(json(definition), parts());
    }
    std::shared_ptr<VTGStateMachine> buildEmbedded() { return SlotFlowMachineBuilder::buildEmbedded(parts()); }

    void advance(double seconds) { mainClock->advanceTime(seconds); }

    // The lines the console kept that contain `part`.
    std::vector<std::string> linesWith(std::string_view part) const {
        std::vector<std::string> found;
        for (const auto& l : console->lines) {
            if (l.find(part) != std::string::npos) found.push_back(l);
        }
        return found;
    }

    ErrorReportingReset errorReset;
    std::shared_ptr<RecordingErrorReporter> reporter = RecordingErrorReporter::install();
    FakeClock wallClock{1'700'000'000'000};
    std::shared_ptr<FrameClock> mainClock = std::make_shared<FrameClock>();
    std::shared_ptr<ProcessManager> scheduler = std::make_shared<ProcessManager>(mainClock, wallClock);
    std::shared_ptr<RecordingConsoleLog> console = std::make_shared<RecordingConsoleLog>();
    std::shared_ptr<FSMLoggerModel> logger = std::make_shared<FSMLoggerModel>(console);
    std::shared_ptr<ReflectRegistry> registry = [] {
        auto r = std::make_shared<ReflectRegistry>();
        registerSlotFlowStateClasses(*r);
        return r;
    }();
    std::shared_ptr<Injector> injector = Injector::create();
    SignalCommandMap commandMap{injector};
    std::function<void(SignalJSONStateDecoder&)> registerClasses;
};

}  // namespace lumi::testing
