/*
 * Points a context at default services that are created on first use, and lets each be swapped by
 * pointer. The caches are tied to one timer source, so a change of source destroys them and builds
 * empty ones. Registered renamings are shared with the per-object cache, so registering one has to
 * clear that cache.
 */
#include "server/serialization/SerializationContext.h"

#include "core/error/StderrErrorReporter.h"
#include "core/error/StderrTraceSink.h"
#include "server/util/NullTimerSource.h"

namespace lumi {

namespace {

StderrTraceSink& defaultTrace() {
    static StderrTraceSink sink;
    return sink;
}
StderrErrorReporter& defaultReporter() {
    static StderrErrorReporter reporter;
    return reporter;
}
NullTimerSource& defaultTimers() {
    static NullTimerSource timers;
    return timers;
}

}  // namespace

SerializationContext::SerializationContext()
    : registry_(&ClassRegistry::shared()),
      trace_(&defaultTrace()),
      errors_(&defaultReporter()),
      timers_(&defaultTimers()),
      caches_(std::make_unique<SerializationCaches>(*timers_)) {}

void SerializationContext::setTimerSource(ITimerSource& timers) {
    caches_.reset();  // stops the sweeps on the old source before the new one takes over
    timers_ = &timers;
    caches_ = std::make_unique<SerializationCaches>(timers);
}

void SerializationContext::registerFieldRenaming(uint32_t signature, FieldRenaming renaming) {
    renamings_[signature] = std::make_shared<const FieldRenaming>(std::move(renaming));
    caches_->_objectFieldLookup.clear();  // objects seen before may have this key set
}

// The plain pointer is good only until the signature is registered again or the context is reset;
// renamingFor shares ownership instead.
const FieldRenaming* SerializationContext::findFieldRenaming(uint32_t signature) const {
    auto it = renamings_.find(signature);
    return it == renamings_.end() ? nullptr : it->second.get();
}

std::shared_ptr<const FieldRenaming> SerializationContext::renamingFor(uint32_t signature) const {
    auto it = renamings_.find(signature);
    return it == renamings_.end() ? nullptr : it->second;
}

void SerializationContext::reset() {
    registry_ = &ClassRegistry::shared();
    trace_ = &defaultTrace();
    errors_ = &defaultReporter();
    setTimerSource(defaultTimers());
    renamings_.clear();
}

// The constructor creates the default sinks and timers first, so at program exit they are
// destroyed after this context, whose caches refer to the timers.
SerializationContext& SerializationContext::shared() {
    static SerializationContext context;
    return context;
}

}  // namespace lumi
