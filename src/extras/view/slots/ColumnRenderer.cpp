/*
 * Makes one Column through the content at setup, passes each item's ColumnData to it, and takes it
 * down on disposal.
 */
#include "extras/view/slots/ColumnRenderer.h"

#include "extras/view/slots/Column.h"
#include "extras/view/slots/ColumnData.h"
#include "extras/view/slots/SideBarOutOfGameView.h"

namespace lumi {

void ColumnRenderer::onSetup() {
    // A repeated setup keeps the existing page instead of adding a second child.
    if (column_) return;
    if (auto content = content_.lock()) column_ = content->makeColumn();
    if (column_) addChild(column_);
}

void ColumnRenderer::onDataChange(const std::optional<Value>& item) {
    if (!column_) return;
    const auto data = item ? item->asHost<ColumnData>() : nullptr;
    column_->commitData(data.get());
}

void ColumnRenderer::onDispose() {
    if (!column_) return;
    // Moved to a local first, so column_ is already empty while the page is being removed and
    // disposed.
    auto column = std::move(column_);
    column_.reset();
    column->removeFromParent();
    column->dispose();
}

}  // namespace lumi
