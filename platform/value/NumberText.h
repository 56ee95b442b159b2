#pragma once

#include <string>
#include <string_view>

namespace lumi {

// Numbers as data writes them in text, and back: the one reading and the one writing that
// every layer of the game shares (the record mapper's conversions, properties set by name).
class NumberText {
public:
    // With surrounding white space removed, the empty text gives 0; a decimal number with
    // optional sign, fraction and exponent, "Infinity" with optional sign, or a hexadecimal
    // number after "0x" gives its value; any other text gives NaN.
    static double parse(std::string_view text);

    // The shortest text that reads back as the same number: "12", "1.5", "1e+21", "1e-7",
    // "NaN", "Infinity", "-Infinity" (and "0" for both zeros).
    static std::string format(double d);
};

}  // namespace lumi
