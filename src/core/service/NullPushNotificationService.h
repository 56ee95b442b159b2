#pragma once

#include "core/service/IPushNotificationService.h"

namespace lumi {

// Push notifications where the platform has none: no token and no message ever arrives, and
// nothing can be allowed.
class NullPushNotificationService : public IPushNotificationService {
public:
    void init() override {}
    void reportToken() override {}
    void getPushData(DataCallback) override {}
    bool canSend() const override { return false; }
    bool canOpenSettings() const override { return false; }
    void openSettings() override {}
};

}  // namespace lumi
