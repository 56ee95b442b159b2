/*
 * Opens the help desk's conversation and FAQ screens, tells it who the user is and reads its
 * notification count.
 */
#pragma once

#include <cstdint>
#include <string>

namespace lumi {

// The in-game help desk.
class IHelpshiftService {
public:
    virtual ~IHelpshiftService() = default;
    virtual int32_t getNotificationCount() const = 0;
    virtual void setUserIdentifier(const std::string& userIdentifier) = 0;
    virtual void showConversation() = 0;
    virtual void showFAQs() = 0;
};

}  // namespace lumi
