/*
 * Passes the arguments on to the shared odometer template, moving each of them; counting and
 * formatting live there.
 */
#include "controls/layout/extensions/Odometer.h"

namespace lumi {

Odometer::Odometer(std::shared_ptr<const BitmapFontRegistry> fonts, double width, double height, std::string text,
                   TextFormat format)
    : OdometerElement<TextField>(std::move(fonts), width, height, std::move(text), std::move(format)) {}

}  // namespace lumi
