/*
 * Hands each item's data to a single row that the pop-up makes on demand.
 */
#include "extras/view/slots/MyTournamentsRowRenderer.h"

#include "extras/view/slots/MyTournamentsRow.h"
#include "extras/view/slots/MyTournamentsRowData.h"
#include "extras/view/slots/MyTournamentsView.h"

namespace lumi {

void MyTournamentsRowRenderer::onDataChange(const std::optional<Value>& item) {
    const auto data = item ? item->asHost<MyTournamentsRowData>() : nullptr;
    // If makeRow() fails, row_ stays null and the next item with data tries again. Once made, the
    // row is kept, and an empty item merely hides it through display(nullptr).
    if (!row_ && data) {
        if (auto popup = popup_.lock()) row_ = popup->makeRow();
        if (row_) addChild(row_);
    }
    if (row_) row_->display(data.get());
}

void MyTournamentsRowRenderer::onDispose() {
    if (!row_) return;
    auto row = std::move(row_);
    row_.reset();
    row->removeFromParent();
    row->dispose();
}

}  // namespace lumi
