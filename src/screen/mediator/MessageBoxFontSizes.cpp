/*
 * Picks a font size from a text's length in fixed steps, longer texts getting smaller sizes.
 */
#include "screen/mediator/MessageBoxFontSizes.h"

#include "platform/value/Utf16.h"

namespace lumi {

std::optional<double> MessageBoxFontSizes::forMessage(std::string_view message) {
    const std::size_t length = utf16Length(message);
    if (length <= 50) return 50.0;
    if (length <= 250) return 32.0;
    return std::nullopt;
}

// Separators count too: "1,234,567" has 9 units and gets 90, "12,345,678" has 10 and gets 80.
double MessageBoxFontSizes::forChips(std::string_view formatted) {
    const std::size_t length = utf16Length(formatted);
    if (length <= 7) return 100;
    if (length <= 9) return 90;
    if (length == 10) return 80;
    return 70;
}

}  // namespace lumi
