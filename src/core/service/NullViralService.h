#pragma once

#include "core/service/IViralService.h"

namespace lumi {

// The viral service where there is no social network: every call does nothing.
class NullViralService : public IViralService {
public:
    void checkViralRequests(const Value&) override {}
    void setViralTrackingRecords() override {}
};

}  // namespace lumi
