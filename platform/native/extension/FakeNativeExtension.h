#pragma once

#include <optional>
#include <string>

#include "platform/native/common/NativeCallLog.h"
#include "platform/native/common/NativeChannel.h"
#include "platform/native/extension/INativeExtension.h"

namespace lumi {

// The extension core for tests: records every call, keeps whether the indicator is shown and
// where, and can be told to fail initExtensionCore, as a start-up hook must survive that.
class FakeNativeExtension : public INativeExtension {
public:
    explicit FakeNativeExtension(NativeWiring wiring) : channel_("extension", std::move(wiring)) {}

    // initExtensionCore then throws std::runtime_error with this message.
    void failInitWith(std::string message) { failure_ = std::move(message); }

    const NativeCallLog& calls() const { return calls_; }
    bool indicatorShown() const { return indicator_.has_value(); }
    std::optional<Point> indicatorPosition() const { return indicator_; }

    void initExtensionCore() override;
    void showActivityIndicator(Point position) override;
    void hideActivityIndicator() override;
    void dispose() override { channel_.dispose(); }

private:
    NativeChannel channel_;
    NativeCallLog calls_;
    std::optional<std::string> failure_;
    std::optional<Point> indicator_;
};

}  // namespace lumi
