/*
 * Gives the class its default constructor; all behaviour comes from its bases.
 */
#include "controls/layout/extensions/LabelOdometer.h"

namespace lumi {

LabelOdometer::LabelOdometer() = default;

}  // namespace lumi
