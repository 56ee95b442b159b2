/*
 * Registers listeners on the live channel; dispose shuts the channel before it drops them.
 */
#include "platform/native/push/DesktopPushNotifications.h"

namespace lumi {

Connection DesktopPushNotifications::on(std::string_view event, Listener listener) {
    if (!channel_.live("on")) return {};
    return events_.on(event, std::move(listener));
}

void DesktopPushNotifications::dispose() {
    channel_.dispose();
    events_.clear();
}

}  // namespace lumi
