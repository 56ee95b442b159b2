#pragma once

#include <string>
#include <string_view>

#include "platform/value/Value.h"

namespace lumi {

class NativeChannel;

// JSON texts as the native services pass them.
struct NativeJson {
    // The compact JSON text of a value (UTF-8 kept as it is).
    static std::string text(const Value& value);
    // Whether the text parses as JSON.
    static bool isJson(std::string_view text);
    // Reports, without the text itself, when what `eventName` carries should be JSON and is
    // not. Fakes check what a test scripted; the text is delivered all the same, as a real
    // SDK's would be, for the caller to cope with.
    static void checkEventText(const NativeChannel& channel, std::string_view eventName, std::string_view text);
};

}  // namespace lumi
