/*
 * Passes each report to the installed sink, or to the trace and, for errors, the uncaught-error
 * hook when there is none.
 */
#include "platform/ui/KitReport.h"

#include <string>

#include "platform/error/Error.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/trace/DebugTrace.h"

namespace lumi::ui {
namespace {

KitReport::Sink& sink() {
    static KitReport::Sink s;
    return s;
}

void deliver(std::string_view message, bool error) {
    // An installed sink takes the report alone; neither the trace nor the error hook sees it.
    if (sink()) {
        sink()(message, error);
        return;
    }
    DebugTrace::write("UI kit: " + std::string(message));
    // Wrapped as an exception pointer and handed over, not thrown, so the caller carries on.
    if (error) UncaughtErrors::report(std::make_exception_ptr(Error(std::string(message), 0, "Error")));
}

}  // namespace

void KitReport::warning(std::string_view message) { deliver(message, false); }
void KitReport::error(std::string_view message) { deliver(message, true); }

KitReport::Sink KitReport::setSink(Sink s) {
    Sink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

}  // namespace lumi::ui
