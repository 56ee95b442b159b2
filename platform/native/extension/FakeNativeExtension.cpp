/*
 * Each call must pass the channel's live check, is then logged, and only after that throws or
 * changes the indicator state.
 */
#include "platform/native/extension/FakeNativeExtension.h"

#include <stdexcept>

#include "platform/native/common/NativeJson.h"

namespace lumi {

void FakeNativeExtension::initExtensionCore() {
    if (!channel_.live("initExtensionCore")) return;
    calls_.add("initExtensionCore");
    // Thrown after logging, so the failed attempt still shows in calls(); the message stays set,
    // so later calls throw too.
    if (failure_) throw std::runtime_error(*failure_);
}

void FakeNativeExtension::showActivityIndicator(Point position) {
    if (!channel_.live("showActivityIndicator")) return;
    calls_.add("showActivityIndicator", {NativeJson::text(position.x), NativeJson::text(position.y)});
    indicator_ = position;
}

void FakeNativeExtension::hideActivityIndicator() {
    if (!channel_.live("hideActivityIndicator")) return;
    calls_.add("hideActivityIndicator");
    indicator_.reset();
}

}  // namespace lumi
