#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lumi {

class Shape;

// One gradient fill, as layouts describe it for a gradient text layer: the runtime's kind
// ("linear" or "radial"), a direction, and colour stops by colour (0xRRGGBB), alpha (0 to 1)
// and ratio (0 to 255, or fractions 0 to 1).
//
// Lists of unequal length are completed the first time a box is made, and kept so: colours
// and alphas repeat their last entry; missing ratios are spread evenly (whole numbers) between
// the last two given; ratios none of which is above 1 are then scaled to 0..255. A gradient
// without a colour or an alpha, or with fewer than two ratios to spread from, makes no box.
class Gradient {
public:
    static constexpr double DEFAULT_ROTATION = 1.5707963267948966;  // top to bottom

    const std::string& fillType() const { return fillType_; }
    void setFillType(std::string type);
    double rotation() const { return rotation_; }
    void setRotation(double radians) { rotation_ = radians; }
    const std::vector<uint32_t>& colors() const { return colors_; }
    void setColors(std::vector<uint32_t> colors);
    const std::vector<double>& alphas() const { return alphas_; }
    void setAlphas(std::vector<double> alphas);
    const std::vector<double>& ratios() const { return ratios_; }
    void setRatios(std::vector<double> ratios);

    // A new shape: the rectangle from (0, 0) of that size filled with the gradient stretched
    // over it along its direction, the ends padded with the end colours. None, with the reason
    // in `problem` when given, for lists that make no gradient.
    std::shared_ptr<Shape> createGradientBox(double width, double height, std::string* problem = nullptr);

private:
    // Completes the lists in place (once); the reason they cannot be, or empty.
    std::string complete();

    std::string fillType_ = "linear";
    double rotation_ = DEFAULT_ROTATION;
    std::vector<uint32_t> colors_{0xFFFFFF, 0x000000};
    std::vector<double> alphas_{1, 1};
    std::vector<double> ratios_{0, 255};
    bool completed_ = false;
};

}  // namespace lumi
