#pragma once

#include <memory>

#include "platform/ui/LayoutGroupListItemRenderer.h"

namespace lumi {

class MyTournamentsRow;
class MyTournamentsView;

// The list's renderer of the my-tournaments pop-up: one row, built from the pop-up's bundle
// when the renderer first gets data, showing the result it is given.
class MyTournamentsRowRenderer : public ui::LayoutGroupListItemRenderer {
public:
    explicit MyTournamentsRowRenderer(std::weak_ptr<MyTournamentsView> popup) : popup_(std::move(popup)) {}

    const std::shared_ptr<MyTournamentsRow>& row() const { return row_; }

protected:
    void onDataChange(const std::optional<Value>& item) override;
    void onDispose() override;

private:
    std::weak_ptr<MyTournamentsView> popup_;
    std::shared_ptr<MyTournamentsRow> row_;
};

}  // namespace lumi
