/*
 * Gives the loaders a clock reading, 0 without a clock, and a queue of work put off until poll().
 */
#include "platform/loading/LoaderContext.h"

#include "platform/error/UncaughtErrors.h"
#include "platform/time/IClock.h"

namespace lumi {

LoaderContext::LoaderContext(Services services, LoaderPolicy policy)
    : services_(std::move(services)), policy_(std::move(policy)) {}

int64_t LoaderContext::nowMs() const { return services_.clock ? services_.clock->monotonicMs() : 0; }

void LoaderContext::defer(std::function<void()> work) {
    if (work) work_.push_back(std::move(work));
}

void LoaderContext::poll() {
    std::vector<std::function<void()>> due;
    // Swapping first leaves work_ empty, so a callback that defers more work cannot invalidate the
    // loop.
    due.swap(work_);
    for (auto& work : due) UncaughtErrors::runGuarded(work);
}

}  // namespace lumi
