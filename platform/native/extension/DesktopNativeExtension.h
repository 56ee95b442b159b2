#pragma once

#include "platform/native/common/NativeChannel.h"
#include "platform/native/extension/INativeExtension.h"

namespace lumi {

// The extension core on a desktop: there is nothing to start, and the activity indicator
// does nothing (the game's own spinner is what a player sees).
class DesktopNativeExtension : public INativeExtension {
public:
    explicit DesktopNativeExtension(NativeWiring wiring) : channel_("extension", std::move(wiring)) {}

    void initExtensionCore() override { channel_.live("initExtensionCore"); }
    void showActivityIndicator(Point) override { channel_.live("showActivityIndicator"); }
    void hideActivityIndicator() override { channel_.live("hideActivityIndicator"); }
    void dispose() override { channel_.dispose(); }

private:
    NativeChannel channel_;
};

}  // namespace lumi
