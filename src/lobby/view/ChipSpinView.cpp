#include "lobby/view/ChipSpinView.h"

namespace lumi {

void ChipSpinView::playToControls(double, const Point&, Completion completion) {
    if (completion) completion();
}

}  // namespace lumi
