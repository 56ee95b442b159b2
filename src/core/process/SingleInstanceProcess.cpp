/*
 * Keeps one working step per kind through a shared table of weak pointers. claim() either enters
 * the step in the table or makes it a listener to the step already there. A follower becomes ready
 * without doing work and completes through that listener.
 */
#include "core/process/SingleInstanceProcess.h"

#include <map>

#include "platform/event/Event.h"

namespace lumi {
namespace {

std::map<std::string, std::weak_ptr<Process>>& liveSteps() {
    static std::map<std::string, std::weak_ptr<Process>> steps;
    return steps;
}

std::shared_ptr<Process> liveStep(const std::string& kind) {
    const auto it = liveSteps().find(kind);
    if (it == liveSteps().end()) return nullptr;
    // A step destroyed without completing leaves an expired entry, which counts as not live and is
    // overwritten by the next claim.
    auto step = it->second.lock();
    return step && !step->isComplete() ? step : nullptr;
}

}  // namespace

bool SingleInstanceProcess::anyLive() {
    for (const auto& [kind, step] : liveSteps()) {
        if (liveStep(kind)) return true;
    }
    return false;
}

bool SingleInstanceProcess::live(const std::string& kind) { return liveStep(kind) != nullptr; }

void SingleInstanceProcess::resetClassState() { liveSteps().clear(); }

void SingleInstanceProcess::inject(Injector& injector) {
    Process::inject(injector);
    claim();
}

void SingleInstanceProcess::claim() {
    if (claimed_) return;
    claimed_ = true;
    if (auto live = liveStep(kind_)) {
        // The listener holds the follower weakly, so waiting does not keep it alive.
        std::weak_ptr<DisplayObject> self = sharedFromThis();
        followed_ = live->addEventListener(Event::COMPLETE, [self](Event&) {
            if (auto follower = std::dynamic_pointer_cast<Process>(self.lock())) follower->dispatchComplete();
        });
        return;
    }
    liveInstance_ = true;
    liveSteps()[kind_] = std::dynamic_pointer_cast<Process>(sharedFromThis());
}

void SingleInstanceProcess::onReady() {
    // Covers a step that was not injected; after an earlier claim this does nothing.
    claim();
    if (liveInstance_) onLiveReady();
}

void SingleInstanceProcess::onComplete(Event& event) {
    if (liveInstance_) {
        const auto it = liveSteps().find(kind_);
        // After resetClassState() a newer step may hold this kind, so the entry is erased only if
        // it is this one.
        if (it != liveSteps().end() && it->second.lock().get() == this) liveSteps().erase(it);
    }
    Process::onComplete(event);
}

}  // namespace lumi
