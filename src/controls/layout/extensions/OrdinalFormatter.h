#pragma once

#include <array>
#include <string>

#include "screen/util/INumericalFormatter.h"

namespace lumi {

// Places as English ordinals: 1st, 2nd, 3rd, 4th, 11th, 21st, 102nd (or 1ST ... in upper
// case). The value is taken as a whole 32-bit number; negative places always take "th".
class OrdinalFormatter : public INumericalFormatter {
public:
    static constexpr int ST = 0, ND = 1, RD = 2, TH = 3;
    static constexpr std::array<const char*, 4> LOWERS = {"st", "nd", "rd", "th"};
    static constexpr std::array<const char*, 4> UPPERS = {"ST", "ND", "RD", "TH"};

    bool useLowerCase() const { return lower_; }
    void setUseLowerCase(bool on) { lower_ = on; }

    std::string format(double value) const override;

private:
    bool lower_ = true;
};

}  // namespace lumi
