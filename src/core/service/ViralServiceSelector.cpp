#include "core/service/ViralServiceSelector.h"

namespace lumi {
namespace {

// Where an implementation is missing: nothing is sent, no callback runs.
class NoViralService : public IViralService {
public:
    void setViralTrackingRecords() override {}
    void checkViralRequests(const Value&) override {}
};

}  // namespace

IViralService& ViralServiceSelector::current() const {
    static NoViralService none;
    const auto& chosen = selected_ == FACEBOOK ? facebook_ : guest_;
    return chosen ? *chosen : none;
}

}  // namespace lumi
