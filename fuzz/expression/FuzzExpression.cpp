// Expressions and stored texts arrive in downloaded layouts and data: any text either gives a
// value or raises the project's error, and the data model is usable afterwards, with no bound
// expression in progress and no trigger pending.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/error/Error.h"
#include "platform/reflect/ReflectRegistry.h"
#include "screen/util/DataModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    static lumi::ReflectRegistry registry;
    lumi::DataModel model(nullptr, registry);
    model.evaluator().random = [] { return 0.5; };
    model.setContextValue("x", 3);
    auto run = [&](auto f) {
        try {
            f();
        } catch (const lumi::Error&) {
        }
        if (model.hasBoundExpressionInProgress() || model.hasPendingTrigger()) std::abort();
    };
    run([&] { model.evaluate(lumi::Value(text)); });
    run([&] { model.evaluate(lumi::Value("(" + text + ")")); });
    run([&] { model.evaluate(lumi::Value("@(" + text + ")")); });
    run([&] { model.setContextValue("y", lumi::Value(text)); });
    auto cb = std::make_shared<lumi::FunctionValue>([&](std::span<const lumi::Value>) {
        model.evaluate(lumi::Value(text));
        return lumi::Value();
    });
    run([&] { model.addContextTrigger(text, cb); });
    run([&] { model.setContextValue("x", 4); });
    run([&] { model.contextSubstitution(text, nullptr); });
    if (!model.evaluate(lumi::Value("(1+2)")).asNumber() || *model.evaluate(lumi::Value("(1+2)")).asNumber() != 3) std::abort();
    return 0;
}
