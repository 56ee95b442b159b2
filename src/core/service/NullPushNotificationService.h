#pragma once

#include "core/service/IPushNotificationService.h"

namespace lumi {

// Push notifications where the platform has none: no token and no message ever arrives.
class NullPushNotificationService : public IPushNotificationService {
public:
    void reportToken() override {}
};

}  // namespace lumi
