#pragma once

#include <memory>

#include "platform/ui/LayoutGroupListItemRenderer.h"

namespace lumi {

class Column;
class SideBarOutOfGameView;

// The carousel's item renderer: it makes its one page when the list sets it up and hands it
// every item it is given (or none). The list reuses renderers for other pages, so the page
// sets everything afresh on each commit.
class ColumnRenderer : public ui::LayoutGroupListItemRenderer {
public:
    explicit ColumnRenderer(std::weak_ptr<SideBarOutOfGameView> content) : content_(std::move(content)) {}

    const std::shared_ptr<Column>& column() const { return column_; }

protected:
    void onSetup() override;
    void onDataChange(const std::optional<Value>& item) override;
    void onDispose() override;

private:
    std::weak_ptr<SideBarOutOfGameView> content_;
    std::shared_ptr<Column> column_;
};

}  // namespace lumi
