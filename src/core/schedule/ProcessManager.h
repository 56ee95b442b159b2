#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/schedule/BaseProcessManager.h"
#include "platform/value/Value.h"

namespace lumi {

class IClock;
class MiniProcessManager;

// The one application-wide scheduler, on the main clock of the display list: every live
// process, every delayed and timed call of the application (deferred signal dispatches and
// service callbacks included), the server-time offset, and the named mini schedulers.
//
// The composition root makes it; instance() is the one made last that still lives.
class ProcessManager : public BaseProcessManager {
public:
    // wallClock gives the client's current time for the server-time offset.
    ProcessManager(std::shared_ptr<FrameClock> mainClock, const IClock& wallClock);
    ~ProcessManager() override;

    static ProcessManager* instance();

    // The client's current time, in milliseconds since the Unix epoch.
    double clientTime() const;
    // The server's time as last set; none until set.
    const std::optional<Date>& serverTime() const { return serverTime_; }
    // Stores it; the offset becomes the client's current time minus it.
    void setServerTime(Date serverTime);
    // Client time minus server time, in milliseconds.
    double serverTimeOffset() const { return serverTimeOffset_; }
    double clientToServerTime(double clientMilliseconds) const { return clientMilliseconds - serverTimeOffset_; }
    double serverToClientTime(double serverMilliseconds) const { return serverMilliseconds + serverTimeOffset_; }

    // A new mini scheduler on the main clock under `id`; one already registered under it is
    // killed first, with the console error "Duplicate mini process manager: " and the id.
    std::shared_ptr<MiniProcessManager> createMiniProcessManager(std::string_view id);
    std::shared_ptr<MiniProcessManager> getMiniProcessManager(std::string_view id) const;
    // The first id under which it is registered.
    std::optional<std::string> getMiniProcessManagerId(const MiniProcessManager* manager) const;
    // Unregisters, purges and takes it off the main clock; an unknown id does nothing.
    void killMiniProcessManager(std::string_view id);
    // Kills it under every id it is registered at.
    void killMiniProcessManagerInstance(const MiniProcessManager* manager);
    void pauseMiniProcessManagers();
    void resumeMiniProcessManagers();

    // Kills every mini scheduler first.
    void purge() override;

private:
    const IClock& wallClock_;
    std::optional<Date> serverTime_;
    double serverTimeOffset_ = 0;
    std::map<std::string, std::shared_ptr<MiniProcessManager>, std::less<>> minis_;
};

}  // namespace lumi
