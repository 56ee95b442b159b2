#pragma once

#include "core/service/IAdXService.h"

namespace lumi {

// The ad-exchange tracker where the platform has none: every call does nothing.
class NullAdXService : public IAdXService {
public:
    void reportAppOpen() override {}
    void reportAppResume() override {}
    void reportAppEvent(const std::string&, const Value&, const Value&) override {}
};

}  // namespace lumi
