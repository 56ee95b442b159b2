/*
 * Reports a low-memory warning twice over, as a statistics event and as a console line, both
 * derived from the same dispatched amount kept as text. Each falls back to the global instance
 * when none was injected, and is skipped when that is missing too.
 */
#include "core/command/LowMemoryCommand.h"

#include <cstdio>

#include "core/controller/IStatsController.h"
#include "core/model/ConsoleModel.h"
#include "core/record/Coercion.h"
#include "core/util/GraphicsUtil.h"
#include "platform/inject/Injector.h"
#include "platform/value/ValueList.h"

namespace lumi {

void LowMemoryCommand::inject(Injector& injector) {
    std::shared_ptr<ValueList> values;
    injector.fill(values);
    if (values && !values->empty() && !(*values)[0].isNullish()) amount_ = Coercion::toText((*values)[0]);
    injector.fill(stats_);
    injector.fill(console_);
}

// The factor is about 1/1048576, so 52428800 bytes give "Mem: 50.0 MB" and 209715200 give "Mem:
// 200 MB". The limit is tested before rounding, so 99.96 still prints as "100.0".
std::string LowMemoryCommand::describe(double bytes) {
    const double megabytes = bytes * 9.54e-7;
    char text[64];
    std::snprintf(text, sizeof text, megabytes < 100 ? "Mem: %.1f MB" : "Mem: %.0f MB", megabytes);
    return text;
}

void LowMemoryCommand::execute() {
    const Value amount(amount_);
    IStatsController* stats = stats_ ? stats_.get() : IStatsController::instance();
    if (stats) {
        stats->event(Counter("LowMemory", "DeviceWarning", "device", GraphicsUtil::deviceString()),
                     static_cast<double>(Coercion::toUint32(amount)));
    }
    ConsoleModel* console = console_ ? console_.get() : ConsoleModel::instance();
    if (console) console->logWarning("Low Memory Warning! - " + describe(Coercion::toNumber(amount)));
}

}  // namespace lumi
