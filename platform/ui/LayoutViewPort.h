#pragma once

#include <memory>
#include <unordered_map>

#include "platform/event/ScopedConnection.h"
#include "platform/ui/ScrollViewPort.h"

namespace lumi::ui {

class Layout;

// The view port of a scroll container: its children, placed by a kit layout in the room of
// the scroller's view. Along an axis that cannot scroll the layout gets the view's size; along
// one that can it gets the view's size as a minimum and the content may grow past it. Content
// that fits the view along an axis is laid out to the view's size there, and a linear layout
// that justifies its items always gets the view's size across its row. Without a layout the
// children keep their positions. The view port is as large as what its children cover, and
// never smaller than the view.
class LayoutViewPort : public ScrollViewPort {
public:
    LayoutViewPort();
    ~LayoutViewPort() override;

    const std::shared_ptr<Layout>& layout() const { return layout_; }
    void setLayout(std::shared_ptr<Layout> layout);

protected:
    void draw() override;

private:
    std::shared_ptr<Layout> layout_;
    ScopedConnection layoutChange_;
    std::unordered_map<const DisplayObject*, ScopedConnection> childResizes_;
    bool layingOut_ = false;
};

}  // namespace lumi::ui
