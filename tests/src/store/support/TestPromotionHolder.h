#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/schedule/MiniProcessManager.h"
#include "store/action/IPromotionActionHolder.h"
#include "store/dataModel/PromotionSpec.h"

namespace lumi::testing {

// Everything a test's fakes were asked, in order, in one list.
using Steps = std::vector<std::string>;

// A stand-in for the pop-up or the card: acting, closing and the button's centre as the table
// sees them, on its own scheduler moved by hand.
class TestPromotionHolder : public IPromotionActionHolder {
public:
    TestPromotionHolder(Kind kind, Steps& steps) : kind_(kind), steps_(steps) {}
    Kind holderKind() const override { return kind_; }
    std::shared_ptr<PromotionSpec> promotion() const override { return spec; }
    std::shared_ptr<PromotionAction> action() const override { return spec ? spec->action : nullptr; }
    bool acting() const override { return acting_; }
    void setActing(bool acting) override { acting_ = acting; }
    void close() override {
        steps_.push_back(std::string("close ") + (acting_ ? "interacted" : "untouched"));
        ++closes;
        if (kind_ == Kind::Popup) open = false;
    }
    bool showing() const override { return open; }
    Point actionButtonCentre() const override { return Point{120, 340}; }
    std::shared_ptr<BaseProcessManager> scheduler() const override { return clock; }
    std::string emailAddress() const override { return email; }
    void purchase() override { steps_.push_back("purchase"); }

    std::shared_ptr<PromotionSpec> spec;
    std::shared_ptr<MiniProcessManager> clock = std::make_shared<MiniProcessManager>();
    std::string email;
    bool open = true;
    int closes = 0;

private:
    Kind kind_;
    bool acting_ = false;
    Steps& steps_;
};

}  // namespace lumi::testing
