#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/record/ClassRegistry.h"
#include "core/error/ITraceSink.h"
#include "platform/json/JsonReader.h"
#include "platform/trace/DebugTraceCapture.h"
#include "server/dataModel/spec/GameSpecs.h"
#include "server/serialization/SerializationContext.h"
#include "server/util/ServerClasses.h"

namespace lumi::testing {

// A spec store over a class table of its own, with the mapper's and the developer trace kept.
class SpecStoreFixture {
public:
    class Trace : public ITraceSink {
    public:
        void trace(std::string_view line) override { lines.emplace_back(line); }
        std::vector<std::string> lines;
    };

    SpecStoreFixture() {
        registerServerClasses(registry);
        context.setRegistry(registry);
        context.setTraceSink(mapperTrace);
    }

    static Value json(std::string_view text) { return json::parse(text).value; }

    ClassRegistry registry;
    Trace mapperTrace;
    DebugTraceCapture trace;
    SerializationContext context;
    GameSpecs specs{context};
};

}  // namespace lumi::testing
