/*
 * Checks the order and the settings of calls without an SDK behind them: configure stores whether
 * its environment was accepted, and start reports when it was not.
 */
#include "platform/native/attribution/DesktopInstallAttribution.h"

#include "platform/native/attribution/AttributionSettings.h"

namespace lumi {

void DesktopInstallAttribution::configure(const std::string&, const std::string& environment) {
    if (!channel_.live("configure")) return;
    // A later configure with an unknown environment turns the flag off again.
    configured_ = AttributionSettings::checkEnvironment(channel_, environment);
}

void DesktopInstallAttribution::setLogLevel(const std::string& level) {
    if (channel_.live("setLogLevel")) AttributionSettings::checkLogLevel(channel_, level);
}

void DesktopInstallAttribution::start() {
    if (channel_.live("start") && !configured_) channel_.report("start before configure");
}

}  // namespace lumi
