#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/record/Record.h"
#include "platform/value/Value.h"
#include "server/dataModel/AppId.h"
#include "server/dataModel/Version.h"

namespace lumi {

// One login of the player as the server recorded it: the versions, the platform, the
// runtime's capability text of that login (URL-encoded key=value pairs joined by "&"), the
// network id, the time and the address, and the application it came from.
class Login : public Record {
    LUMI_RECORD(Login)

    static constexpr std::string_view DEFAULT_NETWORK = "FACEBOOK";

    std::shared_ptr<Version> clientVersion;
    std::shared_ptr<Version> serverVersion;
    std::optional<std::string> platform;
    std::optional<std::string> flashInfo;
    std::optional<std::string> networkUserId;
    std::optional<Date> time;
    std::optional<std::string> ipAddress;

    // Written as "product:network" and kept parsed; read back in the same form, none when
    // the login never received one (or it had no ":").
    std::optional<std::string> appId() const;
    void setAppId(std::optional<std::string> text);
    const std::shared_ptr<AppId>& appIdRecord() const { return appId_; }

    // The operating system of the capability text's "OS" entry, an Apple device named by its
    // model ("iPhone OS 9.3.2 iPhone8,1" reads "iOS 9.3.2 - iPhone 6s"); empty without one.
    std::string os() const;
    // "R" + " " + "DP" + " DPI"; empty without capability text.
    std::string resolution() const;
    // The runtime version, "V"; empty without capability text.
    std::string version() const;
    // The network of the application, "FACEBOOK" when there is none.
    std::string network() const;

    // The decoded value of a capability key; none without capability text or without the key.
    std::optional<std::string> capability(std::string_view key) const;

private:
    std::shared_ptr<AppId> appId_;
};

}  // namespace lumi
