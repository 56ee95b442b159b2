/*
 * Gives the mapper's tests fakes that record what the mapper does: the names it looks up, the
 * lines it traces and the errors it reports. MapperTestEnvironment owns them, fills the registry
 * with the fixture classes and installs all of them in the shared SerializationContext for as long
 * as it lives. Because that context is shared, only one environment should exist at a time.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/record/ClassRegistry.h"
#include "core/error/IClientErrorReporter.h"
#include "core/error/ITraceSink.h"
#include "src/server/serialization/MapperFixtures.h"
#include "server/serialization/SerializationContext.h"
#include "src/server/util/FakeTimerSource.h"

namespace lumi::test {

// A class table that records every name looked up in it.
class CountingRegistry : public ClassRegistry {
public:
    const ClassInfo* find(std::string_view fullName) const override {
        // Noted before the search, so names that are not found are counted as well.
        lookups.emplace_back(fullName);
        return ClassRegistry::find(fullName);
    }
    std::size_t lookupsOf(std::string_view name) const {
        std::size_t n = 0;
        for (const auto& l : lookups) n += l == name;
        return n;
    }
    // Mutable because find() is const and still has to add to it.
    mutable std::vector<std::string> lookups;
};

class CapturedTrace : public ITraceSink {
public:
    void trace(std::string_view line) override { lines.emplace_back(line); }
    // Matches any part of a line, so a test can check a message without its prefix.
    bool has(std::string_view text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

class CapturedErrors : public IClientErrorReporter {
public:
    struct Report {
        std::string name, message, stackTrace;
        Value details;
    };
    void reportClientError(const std::string& name, const std::string& message, const std::string& stackTrace,
                           const std::optional<std::string>&, const Value& details) override {
        reports.push_back({name, message, stackTrace, details});
    }
    std::vector<Report> reports;
};

// Points the shared mapper context at fakes holding the fixture classes, and back at the
// defaults when it goes.
class MapperTestEnvironment {
public:
    MapperTestEnvironment() {
        fixtures::registerAll(registry);
        auto& context = SerializationContext::shared();
        context.setRegistry(registry);
        context.setTraceSink(trace);
        context.setErrorReporter(errors);
        context.setTimerSource(timers);
    }
    // The destructor's body runs before the members are destroyed, so the context is reset while
    // the fakes still exist.
    ~MapperTestEnvironment() { SerializationContext::shared().reset(); }

    CountingRegistry registry;
    FakeTimerSource timers;
    CapturedTrace trace;
    CapturedErrors errors;
};

}  // namespace lumi::test
