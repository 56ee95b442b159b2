#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/record/ClassRegistry.h"
#include "core/record/Coercion.h"
#include "core/schedule/MiniProcessManager.h"
#include "platform/json/JsonReader.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/value/Object.h"
#include "screen/util/DataModel.h"
#include "screen/util/DataModelClasses.h"
#include "screen/util/IEvaluator.h"
#include "screen/util/ITargetResolver.h"
#include "server/util/ServerClasses.h"
#include "slots/dataModel/scriptEngine/ScriptEngine.h"
#include "slots/util/SlotsClasses.h"
#include "slots/util/SlotsDataModelClasses.h"
#include "src/core/support/RecordingErrorReporter.h"
#include "support/RecordingConsole.h"

namespace lumi::testing {

// A screen without controls.
class NoControls : public ITargetResolver {
public:
    std::shared_ptr<DisplayObject> getControl(std::string_view, bool, int) override { return nullptr; }
    std::shared_ptr<DisplayObject> findChildByNameR(std::string_view, const std::shared_ptr<DisplayObjectContainer>&,
                                                    int) override {
        return nullptr;
    }
};

// The screen's data model as the evaluator, with the names stored on it kept in order.
class RecordingEvaluator : public IEvaluator {
public:
    explicit RecordingEvaluator(DataModel& model) : model_(model) {}
    Value evaluate(const Value& value) override { return model_.evaluate(value); }
    Value setVariable(std::string_view name, const Value& value) override {
        stored.emplace_back(name);
        return model_.setVariable(name, value);
    }
    std::shared_ptr<ContextMap> getVariables() override { return model_.getVariables(); }

    std::vector<std::string> stored;

private:
    DataModel& model_;
};

// One handled action: its class, where it ran and when (seconds of the scheduler's clock).
struct HandledAction {
    std::string action;
    std::string reelSet;
    std::string symbol;
    int32_t reel;
    int32_t row;
    double at;
};

// A script engine built from JSON through a screen's data model, as a machine screen builds it,
// with its scheduler, the console and the error reports recorded, and handlers that record.
class ScriptEngineBed : public ::testing::Test {
protected:
    ScriptEngineBed() {
        registerServerClasses(ClassRegistry::shared());
        registerSlotsClasses(ClassRegistry::shared());
        registerSlotsDataModels(reflect);
        model.initialize();
    }

    static Value json(std::string_view text) {
        auto result = json::parse(text);
        if (result.error) throw std::runtime_error("bad JSON in a test: " + std::string(text));
        return result.value;
    }

    // The "scriptEngine" entry built from the script's JSON object (its "_type" added).
    std::shared_ptr<ScriptEngine> build(std::string_view script) {
        Value data = json(script);
        data.asObject()->set("_type", "dataModel.scriptEngine.ScriptEngine");
        auto entries = Object::make();
        entries->set("scriptEngine", data);
        model.createDataModels(Value(entries));
        return std::dynamic_pointer_cast<ScriptEngine>(model.getDataModel("scriptEngine"));
    }

    // Built and started on a 5 x 3 window, with recording handlers for the given classes.
    std::shared_ptr<ScriptEngine> start(std::string_view script, const std::vector<const ClassInfo*>& recorded = {}) {
        engine = build(script);
        if (!engine) throw std::runtime_error("the script did not build");
        engine->init(5, {3, 3, 3, 3, 3}, scheduler);
        for (const ClassInfo* cls : recorded) record(*cls);
        engine->finishedSignal.add([this] { finishedAt.push_back(now); });
        return engine;
    }

    // Records every action of the class that runs.
    void record(const ClassInfo& cls) {
        engine->registerActionFunction(cls, [this](const std::shared_ptr<SEAction>& action, const std::string& reelSet,
                                                   const std::string& symbol, int32_t reel, int32_t row) {
            handled.push_back({action->name(), reelSet, symbol, reel, row, now});
        });
    }

    void advance(double seconds, int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            now += seconds;
            scheduler->advanceTime(seconds);
        }
    }

    std::vector<std::string> handledNames() const {
        std::vector<std::string> out;
        for (const auto& h : handled) out.push_back(h.action);
        return out;
    }

    std::vector<std::string> traces() const {
        std::vector<std::string> out;
        for (const auto& line : console.lines)
            if (line.rfind("TRACE ", 0) == 0) out.push_back(line.substr(6));
        return out;
    }

    RecordingConsole console;
    std::shared_ptr<RecordingErrorReporter> errors = RecordingErrorReporter::install();
    ErrorReportingReset resetErrors;
    ReflectRegistry reflect;
    NoControls screen;
    DataModel model{&screen, reflect};
    RecordingEvaluator evaluator{model};
    std::shared_ptr<MiniProcessManager> scheduler = std::make_shared<MiniProcessManager>();
    std::shared_ptr<ScriptEngine> engine;
    std::vector<HandledAction> handled;
    std::vector<double> finishedAt;
    double now = 0;
};

// The 5 x 3 window of the tests, window[row][reel].
inline const SEWindow& window5x3() {
    static const SEWindow w = {
        {"A", "S", "B", "C", "Wild"},
        {"S", "B", "A", "S", "C"},
        {"D", "C", "Wild_A", "A", "B"},
    };
    return w;
}

}  // namespace lumi::testing
