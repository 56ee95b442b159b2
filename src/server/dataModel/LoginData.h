#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/record/Record.h"
#include "server/dataModel/AdSegmentData.h"
#include "server/dataModel/IDataModel.h"
#include "server/dataModel/LobbyData.h"
#include "server/dataModel/SuperWheelSettings.h"

namespace lumi {

// The login answer of "user/login" and "user/createguest2" as a record. A key the answer
// lacks leaves its field unset; the session start time is then not a number.
class LoginData : public Record, public IDataModel {
    LUMI_RECORD(LoginData)

    // "OK" when the login succeeded.
    std::optional<std::string> status;
    std::optional<std::string> contextId;
    std::optional<std::string> userId;
    // Milliseconds since the Unix epoch.
    double sessionStartTime = std::numeric_limits<double>::quiet_NaN();
    std::optional<std::vector<std::string>> tags;
    std::shared_ptr<LobbyData> lobbyData;
    std::shared_ptr<SuperWheelSettings> superWheelSettings;
    std::shared_ptr<AdSegmentData> segmentData;
};

}  // namespace lumi
