#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/inject/Injector.h"
#include "platform/inject/Mediator.h"

namespace lumi {

// A mediator of a view of type View, in a tree of Node objects. It receives its view from the
// mediator map, which makes the view injectable under its mapped class and under Node; a
// mediator mapped to a subclass of View finds it either way.
//
// It holds its view weakly: a mediator may be reached (by a late answer, a timer) after its
// view is gone, and then view() is null.
template <typename View, typename Node = DisplayObject>
class ViewMediator : public Mediator {
public:
    void inject(Injector& in) override {
        if (in.fill(view_)) return;
        std::shared_ptr<Node> node;
        if (in.fill(node)) view_ = std::dynamic_pointer_cast<View>(node);
    }

    std::shared_ptr<View> view() const { return view_.lock(); }

private:
    std::weak_ptr<View> view_;
};

}  // namespace lumi
