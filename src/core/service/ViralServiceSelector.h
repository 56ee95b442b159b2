#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/service/IViralService.h"
#include "core/service/NullViralService.h"

namespace lumi {

// The viral service that follows the player's social network: the network's own service while
// the session came through "facebook", the null service otherwise. Calls go to the one
// selected.
class ViralServiceSelector : public IViralService {
public:
    static constexpr const char* FACEBOOK = "facebook";
    static constexpr const char* NONE = "null";

    // The social network's viral service; none until that network's subsystem gives one, in
    // which case "facebook" selects the null service too.
    void setFacebookService(std::shared_ptr<IViralService> service) { facebook_ = std::move(service); }
    // Selects by the session's social network.
    void setService(const std::optional<std::string>& network) {
        selected_ = network && *network == FACEBOOK ? FACEBOOK : NONE;
    }
    // FACEBOOK or NONE.
    const std::string& selected() const { return selected_; }

    // How often the viral service asks the network for new requests.
    int checkAppRequestIntervalSeconds() const { return checkAppRequestIntervalSeconds_; }
    void setCheckAppRequestIntervalSeconds(int seconds) { checkAppRequestIntervalSeconds_ = seconds; }

    void checkViralRequests(const Value& player) override { current().checkViralRequests(player); }
    void setViralTrackingRecords() override { current().setViralTrackingRecords(); }
    void confirmRequestSent(const Value& info) override { current().confirmRequestSent(info); }

private:
    IViralService& current() {
        if (selected_ == FACEBOOK && facebook_) return *facebook_;
        return none_;
    }

    std::shared_ptr<IViralService> facebook_;
    NullViralService none_;
    std::string selected_ = NONE;
    int checkAppRequestIntervalSeconds_ = 0;
};

}  // namespace lumi
