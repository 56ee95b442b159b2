/*
 * Turns colour, alpha and ratio lists into a rectangle filled with a gradient. Making a box first
 * completes the lists in place, then copies them into a fill that checks itself, and a problem
 * from either stage ends in no shape. Setting a list asks for completion again, while the other
 * lists keep the length they have already grown to.
 */
#include "controls/ui/controls/support/Gradient.h"

#include <algorithm>
#include <cmath>

#include "platform/display/GradientFill.h"
#include "platform/display/Shape.h"

namespace lumi {

void Gradient::setFillType(std::string type) { fillType_ = std::move(type); }

void Gradient::setColors(std::vector<uint32_t> colors) {
    colors_ = std::move(colors);
    completed_ = false;
}

void Gradient::setAlphas(std::vector<double> alphas) {
    alphas_ = std::move(alphas);
    completed_ = false;
}

void Gradient::setRatios(std::vector<double> ratios) {
    ratios_ = std::move(ratios);
    completed_ = false;
}

std::string Gradient::complete() {
    if (completed_) return {};
    if (colors_.empty() || alphas_.empty()) return "a gradient needs at least one colour and one alpha";
    const std::size_t n = std::max({colors_.size(), alphas_.size(), ratios_.size()});
    // Both refusals come before any list is changed, so a later attempt starts from the lists as
    // given.
    if (ratios_.size() < n && ratios_.size() < 2) return "a gradient needs two ratios to spread the missing ones from";
    colors_.resize(n, colors_.back());
    alphas_.resize(n, alphas_.back());
    if (ratios_.size() < n) {
        // The last ratio is taken off and comes back as the end of the spread. For 0, 255 and four
        // stops the step is 255 / 3 = 85, giving 0, 85, 170, 255.
        const double b = ratios_.back();
        ratios_.pop_back();
        const double a = ratios_.back();
        const std::size_t m = ratios_.size();
        const double step = (b - a) / static_cast<double>(n - m);
        // Rounded as they are spread, before any scaling: fractions become 0 or 1.
        for (std::size_t k = 1; ratios_.size() < n; ++k) ratios_.push_back(std::round(a + static_cast<double>(k) * step));
    }
    // One ratio above 1 marks the whole list as 0 to 255: 0, 1 becomes 0, 255, but 0, 1, 255
    // stays.
    if (std::none_of(ratios_.begin(), ratios_.end(), [](double r) { return r > 1; }))
        for (double& r : ratios_) r *= 255;
    completed_ = true;
    return {};
}

std::shared_ptr<Shape> Gradient::createGradientBox(double width, double height, std::string* problem) {
    std::string why = complete();
    GradientFill fill;
    if (why.empty()) {
        // Any type other than "radial" is drawn as linear.
        fill.type = fillType_ == "radial" ? GradientFill::Type::Radial : GradientFill::Type::Linear;
        fill.colors = colors_;
        fill.alphas = alphas_;
        fill.ratios = ratios_;
        fill.box = GradientFill::createGradientBox(width, height, rotation_);
        why = fill.problem();
    }
    if (!why.empty()) {
        if (problem) *problem = why;
        return nullptr;
    }
    auto shape = std::make_shared<Shape>();
    shape->drawGradientRect(0, 0, width, height, std::move(fill));
    return shape;
}

}  // namespace lumi
