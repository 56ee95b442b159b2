#pragma once

#include <memory>
#include <unordered_map>

#include "platform/event/ScopedConnection.h"
#include "platform/ui/Control.h"

namespace lumi::ui {

class Layout;

// The kit's container: its children are placed by its layout (none: they keep their
// positions), and it is as large as its explicit size or else as what its layout measured
// (without a layout, the children's extent from its origin). A background skin lies below the
// children, stretched to the group's size; clipContent clips the children to it. A child that
// is added, removed or resized, a change of its layout data and a change of the layout lay the
// children out again at the next validation.
//
// A group placed directly on the stage with AnchorLayoutData is anchored to the stage's edges,
// so a root view fills the stage and follows its size.
//
// The layout and the layout data are shared objects: a container may hand its own to another
// (a sub-view adopting the root of the layout it was built from).
class LayoutGroup : public Control {
public:
    LayoutGroup();
    ~LayoutGroup() override;

    const std::shared_ptr<Layout>& layout() const { return layout_; }
    void setLayout(std::shared_ptr<Layout> layout);
    bool clipContent() const { return clipContent_; }
    void setClipContent(bool on);
    const std::shared_ptr<DisplayObject>& backgroundSkin() const { return background_; }
    void setBackgroundSkin(std::shared_ptr<DisplayObject> skin);

    static StyleClass& globalStyles();
    const StyleClass& styleClass() const override { return globalStyles(); }

protected:
    void draw() override;
    // The children the layout places.
    std::vector<DisplayObject*> layoutItems() const;

private:
    void watchChild(DisplayObject& child);

    std::shared_ptr<Layout> layout_;
    ScopedConnection layoutChange_;
    std::shared_ptr<DisplayObject> background_;
    bool clipContent_ = false;
    bool layingOut_ = false;
    std::unordered_map<const DisplayObject*, ScopedConnection> childResizes_;
};

}  // namespace lumi::ui
