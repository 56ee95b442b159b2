#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/value/Object.h"
#include "platform/value/Value.h"

namespace lumi {

// The embedded application configuration: one JSON object of sections ("common", "ios",
// "google_play", "amazon"), each a flat object of keys. Every value is text but
// "availableGames", a list of texts; values are copied as they are, whatever their kind.
class AppConfig {
public:
    // The file in the application folder that holds it.
    static constexpr std::string_view FILE_NAME = "AppConfig.json";
    static constexpr std::string_view COMMON = "common";

    struct Parsed {
        Value config;                      // an object; undefined when the text was refused
        std::optional<std::string> error;  // why it was refused
        bool ok() const { return !error; }
    };

    // Refuses text that is not JSON or whose top level is not an object.
    static Parsed parse(std::string_view text);

    // Copies every key of "common", then every key of the named section, into valueMap, so a
    // key of the platform section replaces a common one. A missing section, or one that is not
    // an object, is skipped.
    static void copySections(const Value& config, std::string_view platform, Object& valueMap);
};

}  // namespace lumi
