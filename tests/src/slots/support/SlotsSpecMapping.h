/*
 * Turns JSON text into slot records against a class table of the object's own. The constructor
 * fills that table and joins it and the trace to the context; after that, text goes through the
 * parser to the mapper, which works with the context.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/error/ITraceSink.h"
#include "core/record/ClassRegistry.h"
#include "platform/json/JsonReader.h"
#include "server/serialization/Serialization.h"
#include "server/serialization/SerializationContext.h"
#include "server/util/ServerClasses.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/util/SlotsClasses.h"

namespace lumi::testing {

// A strict mapper over a class table of the server's and the slot engine's records, with its
// trace kept: specs and reel sets built from JSON text.
class SlotsSpecMapping {
public:
    class Trace : public ITraceSink {
    public:
        void trace(std::string_view line) override { lines.emplace_back(line); }
        std::vector<std::string> lines;
    };

    SlotsSpecMapping() {
        registerServerClasses(registry);
        registerSlotsClasses(registry);
        context.setRegistry(registry);
        context.setTraceSink(trace);
    }

    static Value json(std::string_view text) {
        auto result = json::parse(text);
        // Throwing with the text ends the test at the malformed input, before the mapper gets a
        // value from a failed parse.
        if (result.error) throw std::runtime_error("bad JSON in a test: " + std::string(text));
        return result.value;
    }

    template <typename T>
    std::shared_ptr<T> build(std::string_view text) {
        return mapper.fromObjectAs<T>(json(text));
    }
    std::shared_ptr<SlotMachineSpec> spec(std::string_view text) { return build<SlotMachineSpec>(text); }

    ClassRegistry registry;
    Trace trace;
    SerializationContext context;
    // Initialised from the context, so the context must stay declared above it.
    Serialization mapper{context, false, true, false};
};

}  // namespace lumi::testing
