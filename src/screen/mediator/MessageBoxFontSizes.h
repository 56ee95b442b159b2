#pragma once

#include <optional>
#include <string_view>

namespace lumi {

// The font sizes that make a message box's texts fit its panel. Lengths are counted in UTF-16
// code units, the way the layout editor counts characters.
struct MessageBoxFontSizes {
    // The size of a message in the text mode; none for a long one, which keeps the layout's.
    static std::optional<double> forMessage(std::string_view message);
    // The size of the formatted chips amount of a chip mode.
    static double forChips(std::string_view formatted);
};

}  // namespace lumi
