/*
 * Turns a caught exception of any type into three texts for the log. of() rethrows the pointer to
 * learn its type and takes the texts from the first handler that can supply them, using
 * memberText() for the members of a thrown value. Whatever is left over falls through to the
 * translated texts after the try block.
 */
#include "core/app/UncaughtErrorDescription.h"

#include <cmath>

#include "core/util/i18n/Translation.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/value/Value.h"

namespace lumi {
namespace {

// A member as text, the way a script would print it; none when it cannot be read.
std::optional<std::string> memberText(const Value& value) {
    switch (value.kind()) {
        case ValueKind::String: return std::string(*value.asString());
        case ValueKind::Integer: return std::to_string(*value.asInteger());
        case ValueKind::Double: {
            const double d = *value.asNumber();
            // Whole numbers lose their decimals: 404.0 gives "404", while 2.5 gives "2.500000".
            // The finite and size checks come before the cast because converting a NaN or a value
            // out of range to long long is undefined.
            if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
                return std::to_string(static_cast<long long>(d));
            }
            return std::to_string(d);
        }
        case ValueKind::Boolean: return *value.asBool() ? "true" : "false";
        case ValueKind::Null: return "null";
        default: return std::nullopt;
    }
}

}  // namespace

UncaughtErrorDescription UncaughtErrorDescription::of(std::exception_ptr error) {
    UncaughtErrorDescription out;
    if (!error) return out;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception&) {
        const UncaughtError described = UncaughtErrors::describe(error);
        out.name = described.typeName;
        out.message = described.message;
        if (!described.stack.empty()) out.stack = described.stack;
        return out;
    } catch (const Value& value) {
        if (value.asObject()) {
            auto code = memberText(value["code"]);
            auto message = memberText(value["message"]);
            // Both members are needed; a code without a readable message is dropped. A null member
            // counts as readable and gives "null".
            if (code && message) {
                out.name = *code;
                out.message = *message;
                return out;
            }
        }
    } catch (...) {
    }
    out.name = Translation::get("UI", "tzc_ipad_1");
    out.message = Translation::get("UI", "tzc_ipad_2");
    return out;
}

}  // namespace lumi
