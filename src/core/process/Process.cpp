/*
 * Carries a process from the stage to its disposal through its own events. ADDED_TO_STAGE hands it
 * to a ProcessManager, advanceTime() holds back onReady() until the children are complete, and
 * dispatchComplete() raises COMPLETE, whose first listener disposes it. The two flags differ:
 * ready stops further calls of onReady(), while complete is what a parent waits for.
 */
#include "core/process/Process.h"

#include "core/schedule/ProcessManager.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/event/EventDispatcher.h"
#include "platform/inject/Injector.h"
#include "platform/inject/MediatorMap.h"

namespace lumi {
namespace {

// Type and message together identify a failure, so the same type with another message is reported
// again.
std::string failureSignature(std::exception_ptr error) {
    const UncaughtError e = UncaughtErrors::describe(error);
    return e.typeName + '\n' + e.message;
}

}  // namespace

Process::Process() {
    // The completion listener is added first, so it runs before any other of the same event.
    // Both listen to the process itself, so capturing it is safe: they die with it.
    addEventListener(Event::COMPLETE, [this](Event& e) { onComplete(e); });
    addEventListener(Event::ADDED_TO_STAGE, [this](Event& e) { onAddedToStage(e); });
}

Process::~Process() = default;

void Process::inject(Injector& in) {
    in.fill(contextView_, "contextView");
    in.fill(eventDispatcher_);
    in.fill(injector_);
    in.fill(mediatorMap_);
    in.fill(processManager_);
}

std::shared_ptr<ProcessManager> Process::processManager() const {
    if (auto injected = processManager_.lock()) return injected;
    ProcessManager* application = ProcessManager::instance();
    if (!application) return nullptr;
    // The instance is a plain pointer; locking its weak reference gives shared ownership, or null
    // when no shared owner is left.
    return std::static_pointer_cast<ProcessManager>(application->weak_from_this().lock());
}

void Process::onAddedToStage(Event&) {
    if (complete_) return;
    auto manager = processManager();
    if (!manager) return;
    manager->add(std::dynamic_pointer_cast<Process>(sharedFromThis()));
}

bool Process::childrenComplete() const {
    for (const auto& child : children()) {
        const auto* process = dynamic_cast<const Process*>(child.get());
        if (process && !process->isComplete()) return false;
    }
    return true;
}

void Process::advanceTime(double) {
    if (isReady() || !childrenComplete()) return;
    // onReady() may complete and dispose the process, dropping its last outside owner; this
    // reference keeps the members written below alive.
    auto keep = sharedFromThis();
    try {
        onReady();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        std::string signature = failureSignature(error);
        if (signature != lastFailure_) {
            lastFailure_ = std::move(signature);
            UncaughtErrors::report(error);
        }
        return;
    }
    lastFailure_.reset();
    setReady(true);
}

void Process::onReady() { dispatchComplete(); }

void Process::dispatchComplete(Value data) {
    if (complete_) return;
    // The flag is set before the event goes out, so a listener that calls dispatchComplete() again
    // stops at the check above.
    setComplete(true);
    dispatchEventWith(Event::COMPLETE, false, std::move(data));
}

void Process::onComplete(Event&) {
    dispatchEventWith(Event::REMOVE_FROM_CLOCK);
    dispose();
}

}  // namespace lumi
