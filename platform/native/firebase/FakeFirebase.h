#pragma once

#include <string>

#include "platform/native/common/NativeCallLog.h"
#include "platform/native/common/NativeChannel.h"
#include "platform/native/common/NativeEvents.h"
#include "platform/native/firebase/IFirebase.h"

namespace lumi {

// Firebase for tests: support and the outcome text are set by the test, links are raised by
// it (delivered as they are: filtering links is the desktop form's job). A link raised before
// initialiseFirebase is reported and dropped. Every call is recorded.
class FakeFirebase : public IFirebase {
public:
    explicit FakeFirebase(NativeWiring wiring)
        : channel_("firebase", std::move(wiring)), events_(channel_, {DYNAMIC_LINK_RECEIVED}) {}

    void setSupported(bool v) { supported_ = v; }
    void setInitialiseOutcome(std::string outcome) { outcome_ = std::move(outcome); }
    void raiseLink(std::string link, int frames = 1);

    const NativeCallLog& calls() const { return calls_; }

    bool firebaseIsSupported() const override { return supported_; }
    std::string initialiseFirebase() override;
    void setDynamicLinkUrlScheme(const std::string& scheme) override;
    Connection on(std::string_view event, Listener listener) override;
    void dispose() override;

private:
    NativeChannel channel_;
    NativeEvents events_;
    NativeCallLog calls_;
    bool supported_ = true;
    bool initialised_ = false;
    std::string outcome_ = "initialised";
};

}  // namespace lumi
