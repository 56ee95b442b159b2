#pragma once

#include <memory>

#include "platform/inject/Injector.h"
#include "platform/inject/Mediator.h"

namespace lumi {

// A mediator of a view of type View. It holds its view weakly: a mediator may be reached
// (by a late answer, a timer) after its view is gone, and then view() is null.
template <typename View>
class ViewMediator : public Mediator {
public:
    void inject(Injector& in) override { in.fill(view_); }

    std::shared_ptr<View> view() const { return view_.lock(); }

private:
    std::weak_ptr<View> view_;
};

}  // namespace lumi
