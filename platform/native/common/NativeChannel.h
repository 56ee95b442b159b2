#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/native/common/NativeWiring.h"

namespace lumi {

// The part every native service shares: its answers queued on the pump, its problems
// reported, and its life. Work queued here is tied to a life token that dispose() (or the
// channel's end) lets go of, so the pump drops whatever a disposed service still had queued;
// that is what makes it safe for a service to queue work that uses itself.
class NativeChannel {
public:
    // Throws std::invalid_argument without a pump.
    NativeChannel(std::string service, NativeWiring wiring);
    ~NativeChannel() { dispose(); }
    NativeChannel(const NativeChannel&) = delete;
    NativeChannel& operator=(const NativeChannel&) = delete;

    const std::string& service() const { return service_; }

    // Queues `work` for the pump `frames` pumps from now (at least the next); dropped when
    // the channel is disposed before it falls due.
    void post(int frames, NativePump::Work work) const;
    void report(std::string message) const;
    // The guard every operation opens with: true while the service lives; once disposed it
    // reports "<operation> called after dispose" and answers false.
    bool live(std::string_view operation) const;
    bool disposed() const { return !life_; }
    void dispose() { life_.reset(); }
    // For callbacks held by others (an alert's buttons, the shell's events): expired once
    // the service is disposed.
    std::weak_ptr<void> lifeToken() const { return life_; }

private:
    std::string service_;
    NativeWiring wiring_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace lumi
