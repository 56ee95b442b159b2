/*
 * Wraps the JSON reader and writer with the settings shared by native services, and reports
 * malformed event data by event name only.
 */
#include "platform/native/common/NativeJson.h"

#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "platform/native/common/NativeChannel.h"

namespace lumi {

std::string NativeJson::text(const Value& value) {
    json::WriteOptions options;
    options.escapeNonAscii = false;
    return json::write(value, options);
}

bool NativeJson::isJson(std::string_view text) { return json::parse(text).ok(); }

void NativeJson::checkEventText(const NativeChannel& channel, std::string_view eventName, std::string_view text) {
    if (!isJson(text)) channel.report("malformed JSON in the data of \"" + std::string(eventName) + "\"");
}

}  // namespace lumi
