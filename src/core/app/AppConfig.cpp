/*
 * Turns configuration text into an object or an error message, then flattens its sections into one
 * map.
 */
#include "core/app/AppConfig.h"

#include "platform/json/JsonReader.h"

namespace lumi {
namespace {

void copySection(const Value& config, std::string_view name, Object& valueMap) {
    auto section = config[name].asObject();
    if (!section) return;
    for (const auto& [key, value] : section->members()) valueMap.set(key, value);
}

}  // namespace

AppConfig::Parsed AppConfig::parse(std::string_view text) {
    json::ParseResult result = json::parse(text);
    if (!result.ok()) {
        const auto& e = *result.error;
        return {Value(), "the application configuration is not JSON (line " + std::to_string(e.line) + ", column " +
                             std::to_string(e.column) + "): " + e.message};
    }
    if (!result.value.asObject()) return {Value(), "the application configuration is not a JSON object"};
    return {std::move(result.value), std::nullopt};
}

void AppConfig::copySections(const Value& config, std::string_view platform, Object& valueMap) {
    copySection(config, COMMON, valueMap);
    // The platform section goes second so that its values win: a key that is 1 in common and 2 in
    // ios ends as 2. The test avoids copying common twice.
    if (platform != COMMON) copySection(config, platform, valueMap);
}

}  // namespace lumi
