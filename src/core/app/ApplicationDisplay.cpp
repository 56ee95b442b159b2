/*
 * Answers size queries from the renderer's window when there is one and from the stage otherwise,
 * and passes size and viewport changes on to the application.
 */
#include "core/app/ApplicationDisplay.h"

#include "platform/app/Application.h"
#include "platform/display/Stage.h"

namespace lumi {

int ApplicationDisplay::nativeStageWidth() const {
    const Renderer* r = application_.renderer();
    return r ? r->windowWidth() : static_cast<int>(application_.stage().stageWidth());
}

int ApplicationDisplay::nativeStageHeight() const {
    const Renderer* r = application_.renderer();
    return r ? r->windowHeight() : static_cast<int>(application_.stage().stageHeight());
}

void ApplicationDisplay::setLogicalStageSize(int width, int height) {
    // A zero or negative side drops the whole request, keeping the previous stage size.
    if (width > 0 && height > 0) application_.stage().setStageSize(width, height);
}

void ApplicationDisplay::setViewport(const ViewportRect& viewport) {
    const Stage& stage = application_.stage();
    // The stage size is read at this moment, so a new logical size must be set before the viewport
    // that should use it.
    application_.setViewport(Viewport(Rectangle{static_cast<double>(viewport.x), static_cast<double>(viewport.y),
                                                      static_cast<double>(viewport.width),
                                                      static_cast<double>(viewport.height)},
                                            stage.stageWidth(), stage.stageHeight()));
}

}  // namespace lumi
