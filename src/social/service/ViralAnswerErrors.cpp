/*
 * Writes failures in handling an answer to the log and to the client error reporter, and runs a
 * closing step at scope end. Both report functions log first and return early without a reporter,
 * so either collaborator may be missing.
 */
#include "social/service/ViralAnswerErrors.h"

#include "core/error/ErrorManager.h"
#include "core/error/IClientErrorReporter.h"
#include "core/model/ConsoleModel.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/value/Object.h"
#include "server/service/ServiceDependencies.h"

namespace lumi {

ViralAnswerErrors::Finally::~Finally() {
    // A destructor is noexcept by default, so an exception leaving it would end the program. An
    // empty step is skipped.
    if (step_) UncaughtErrors::runGuarded(step_);
}

void ViralAnswerErrors::reportUnreadable(const ServiceDependencies& dependencies, const std::string& service,
                                         const std::string& path) {
    const std::string name = service + " could not read the answer of " + path;
    if (dependencies.log) dependencies.log->logError(name);
    if (!dependencies.errors) return;
    auto details = Object::make();
    details->set("request", Value(path));
    dependencies.errors->reportClientError(name, "", "", ErrorManager::getConsoleTrace(dependencies.log.get()),
                                           Value(details));
}

void ViralAnswerErrors::reportAndLog(const ServiceDependencies& dependencies, const std::string& name,
                                     const char* detailKey, const std::string& detailText) {
    // The log gets name and detail joined by a space, while the reporter gets them apart, the
    // detail under detailKey.
    if (dependencies.log) dependencies.log->logError(name + " " + detailText);
    if (!dependencies.errors) return;
    auto details = Object::make();
    details->set(detailKey, Value(detailText));
    dependencies.errors->reportClientError(name, "", "", ErrorManager::getConsoleTrace(dependencies.log.get()),
                                           Value(details));
}

}  // namespace lumi
