#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "core/record/ClassRegistry.h"
#include "core/error/IClientErrorReporter.h"
#include "core/error/ITraceSink.h"
#include "server/serialization/FieldRenaming.h"
#include "server/serialization/SerializationCaches.h"
#include "server/util/ITimerSource.h"

namespace lumi {

// What every mapper shares: the class table it looks classes up in, the caches, the developer
// trace, the client-error reporter (for disposal errors) and the registered key renamings.
// One context serves the application (shared()); the composition root points it at the real
// trace, reporter and timers, and tests point it at fakes. The timer source, trace sink and
// reporter must outlive their use here. Until a timer source that fires is given, cached
// entries never expire (they are bounded by the names and classes the data uses, and the
// per-object renamings hold their objects only weakly).
class SerializationContext {
public:
    // The application's class table, the standard error stream for the trace and the
    // reports, and timers that never fire (so cached entries stay until cleared).
    SerializationContext();
    SerializationContext(const SerializationContext&) = delete;
    SerializationContext& operator=(const SerializationContext&) = delete;

    const ClassRegistry& registry() const { return *registry_; }
    void setRegistry(const ClassRegistry& registry) { registry_ = &registry; }
    ITraceSink& trace() const { return *trace_; }
    void setTraceSink(ITraceSink& sink) { trace_ = &sink; }
    IClientErrorReporter& errors() const { return *errors_; }
    void setErrorReporter(IClientErrorReporter& reporter) { errors_ = &reporter; }
    ITimerSource& timers() const { return *timers_; }
    // Moves the caches onto this timer source; they start empty.
    void setTimerSource(ITimerSource& timers);
    SerializationCaches& caches() { return *caches_; }

    // A renaming for source objects whose key set has this signature (the 32-bit sum of the
    // CRC-32 of each key name).
    void registerFieldRenaming(uint32_t signature, FieldRenaming renaming);
    const FieldRenaming* findFieldRenaming(uint32_t signature) const;

    // Every setting back to the defaults, caches emptied, renamings dropped.
    void reset();

    static SerializationContext& shared();

private:
    const ClassRegistry* registry_;
    ITraceSink* trace_;
    IClientErrorReporter* errors_;
    ITimerSource* timers_;
    std::unique_ptr<SerializationCaches> caches_;
    std::unordered_map<uint32_t, std::shared_ptr<const FieldRenaming>> renamings_;

    friend class Serialization;
    std::shared_ptr<const FieldRenaming> renamingFor(uint32_t signature) const;
};

}  // namespace lumi
