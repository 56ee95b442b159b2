/*
 * Turns JSON text into server records for tests. The constructor fills a class table of its own
 * and connects it, the trace and the error reporter to one context, which the mapper then works
 * with; build() makes a new record and copyInto() writes into one that exists.
 */
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/record/ClassRegistry.h"
#include "core/error/ITraceSink.h"
#include "platform/json/JsonReader.h"
#include "server/serialization/Serialization.h"
#include "server/serialization/SerializationContext.h"
#include "server/util/ServerClasses.h"
#include "src/server/support/RecordingErrorReporter.h"

namespace lumi::testing {

// A strict mapper over a class table of the server's records, with its trace and reports
// kept, as the player service maps answers ("dataModel" and "dataModel.challenges" first).
class RecordMapping {
public:
    class Trace : public ITraceSink {
    public:
        void trace(std::string_view line) override { lines.emplace_back(line); }
        std::vector<std::string> lines;
    };

    RecordMapping() {
        registerServerClasses(registry);
        context.setRegistry(registry);
        context.setTraceSink(trace);
        context.setErrorReporter(errors);
        mapper.addDefaultPackage("dataModel");
        mapper.addDefaultPackage("dataModel.challenges");
    }

    // Throws on malformed text, so a typing error in a test's JSON is not taken for a mapping
    // result.
    static Value json(std::string_view text) {
        auto result = json::parse(text);
        if (result.error) throw std::runtime_error("bad JSON in a test: " + std::string(text));
        return result.value;
    }

    template <typename T>
    std::shared_ptr<T> build(std::string_view text) {
        return mapper.fromObjectAs<T>(json(text));
    }
    template <typename T>
    void copyInto(std::string_view text, const std::shared_ptr<T>& record) {
        mapper.copyFields(json(text), Value(record));
    }

    // The order of these members matters: the mapper is constructed from the context, and the
    // table, trace and reporter outlive the context that was given them.
    ClassRegistry registry;
    Trace trace;
    RecordingErrorReporter errors;
    SerializationContext context;
    Serialization mapper{context, false, true, false};
};

}  // namespace lumi::testing
