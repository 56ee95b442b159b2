/*
 * Holds the registered view in a function-local static weak pointer; locking it gives callers
 * shared ownership while they use the view.
 */
#include "core/view/IChipSpinView.h"

namespace lumi {
namespace {

std::weak_ptr<IChipSpinView>& current() {
    static std::weak_ptr<IChipSpinView> view;
    return view;
}

}  // namespace

std::shared_ptr<IChipSpinView> IChipSpinView::instance() { return current().lock(); }

void IChipSpinView::setInstance(std::weak_ptr<IChipSpinView> view) { current() = std::move(view); }

}  // namespace lumi
