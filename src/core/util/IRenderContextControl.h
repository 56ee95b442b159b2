#pragma once

namespace lumi {

// The GPU rendering context, for errors after which it cannot be trusted: disposing of it makes
// the display list create a new one.
class IRenderContextControl {
public:
    virtual ~IRenderContextControl() = default;
    virtual bool hasContext() const = 0;
    virtual void disposeContext() = 0;
};

}  // namespace lumi
