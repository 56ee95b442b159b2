#pragma once

#include "core/service/IDeepLinkService.h"

namespace lumi {

// Dynamic links where the platform has none: no link ever arrives.
class NullDeepLinkService : public IDeepLinkService {
public:
    void init() override {}
    void getDeepLinkData(DataCallback) override {}
    void setDeepLinkData(const std::string&) override {}
};

}  // namespace lumi
