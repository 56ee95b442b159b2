#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/service/IPushNotificationService.h"
#include "platform/event/ScopedConnection.h"
#include "server/service/BaseService.h"
#include "social/service/NamedValues.h"

namespace lumi {

class IEncryptedStorage;
class IPushNotifications;

// Push notifications over the device's push service. Set-up subscribes to its events,
// describes the channel and registers when the player allowed notifications before (the stored
// "pushNotesAllowed") or permission is granted; every registration event asks for permission
// or, once granted, subscribes to the environment's topic. A notification's "ticketId" and
// "kxSrc" (in its "data" when present) go into the one current record, which is handed to the
// one waiting callback; "kxSrc" also becomes the named value unless one exists.
//
// The device token, payloads and tickets are never logged: only event names and flags are.
// One instance lives for the whole run, so a record and a waiting callback survive a restart.
class MobilePushNotificationService : public BaseService, public IPushNotificationService {
public:
    static constexpr const char* REPORT_TOKEN = "fcmtokens/";
    static constexpr const char* PUSH_NOTES_ALLOWED_KEY = "pushNotesAllowed";
    static constexpr const char* SERVICE_TYPE = "fcm";
    static constexpr const char* CHANNEL_ID = "notifications";
    static constexpr const char* CHANNEL_NAME = "Notifications";

    // A null push service stands for a device without one; a null store for one without an
    // encrypted store (the device then never registers at start).
    MobilePushNotificationService(ServiceDependencies dependencies, std::shared_ptr<IPushNotifications> push,
                                  std::shared_ptr<IEncryptedStorage> storage, NamedValues values);

    void init() override;
    void reportToken() override;
    void getPushData(DataCallback callback) override;
    bool canSend() const override;
    bool canOpenSettings() const override;
    void openSettings() override;

    const std::shared_ptr<PushNotificationData>& pushData() const { return record_; }

protected:
    void handleLoadComplete(const Value& decoded) override;

private:
    void subscribe();
    void onRegistration(const std::string& event);
    void onNotification(const std::string& payload);
    void logged(const std::string& event);
    void logLine(const std::string& line);

    std::shared_ptr<IPushNotifications> push_;
    std::shared_ptr<IEncryptedStorage> storage_;
    NamedValues values_;
    std::vector<ScopedConnection> listeners_;
    std::shared_ptr<PushNotificationData> record_;
    DataCallback waiting_;
};

}  // namespace lumi
