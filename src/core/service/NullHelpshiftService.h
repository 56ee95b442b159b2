#pragma once

#include "core/service/IHelpshiftService.h"

namespace lumi {

// The help desk where the platform has none: no notifications, and every call does nothing.
class NullHelpshiftService : public IHelpshiftService {
public:
    int32_t getNotificationCount() const override { return 0; }
    void setUserIdentifier(const std::string&) override {}
    void showConversation() override {}
    void showFAQs() override {}
};

}  // namespace lumi
