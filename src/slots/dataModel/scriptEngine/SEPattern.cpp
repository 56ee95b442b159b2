/*
 * Compiles a symbol pattern and keeps it until the text changes, turning a syntax error into a
 * client error instead of an exception.
 */
#include "slots/dataModel/scriptEngine/SEPattern.h"

#include "core/error/ErrorReporting.h"
#include "platform/value/Object.h"

namespace lumi {

void SEPattern::compile(const std::string& text, std::string_view owner) {
    if (source_ == text) return;
    // Remembered before compiling, so a failing text is not tried and reported again by the next
    // call.
    source_ = text;
    // Cleared first, so a failed compile does not leave the former text's regex matching.
    regex_.reset();
    try {
        regex_.emplace(text, std::regex::ECMAScript);
    } catch (const std::regex_error& e) {
        auto details = Object::make();
        details->set("condition", std::string(owner));
        details->set("pattern", text);
        ErrorReporting::current().reportClientError(
            "ScriptEngine", std::string(owner) + ": the pattern \"" + text + "\" does not compile (" + e.what() + ")",
            std::nullopt, std::nullopt, Value(details));
    }
}

}  // namespace lumi
