#pragma once

#include "core/util/DeviceProfile.h"

namespace lumi {

class Application;

// The device profile's view of the application shell: the native stage is the window, the
// logical stage is the display list's stage.
class ApplicationDisplay : public DeviceProfile::IDisplay {
public:
    explicit ApplicationDisplay(Application& application) : application_(application) {}

    int nativeStageWidth() const override;
    int nativeStageHeight() const override;
    void setLogicalStageSize(int width, int height) override;
    void setViewport(const ViewportRect& viewport) override;

private:
    Application& application_;
};

}  // namespace lumi
