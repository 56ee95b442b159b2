/*
 * Compares the environment and log level texts exactly, case included, with the constants of
 * IInstallAttribution; a mismatch is reported on the caller's channel and returned as false.
 */
#include "platform/native/attribution/AttributionSettings.h"

#include <string>

#include "platform/native/attribution/IInstallAttribution.h"
#include "platform/native/common/NativeChannel.h"

namespace lumi {

bool AttributionSettings::checkEnvironment(const NativeChannel& channel, std::string_view environment) {
    if (environment == IInstallAttribution::PRODUCTION || environment == IInstallAttribution::SANDBOX) return true;
    // The report leaves out the text received, so an app token passed in this position is not
    // written there.
    channel.report("configure with an environment other than \"production\" and \"sandbox\"");
    return false;
}

bool AttributionSettings::checkLogLevel(const NativeChannel& channel, std::string_view level) {
    if (level == IInstallAttribution::LOG_ERROR || level == IInstallAttribution::LOG_DEBUG) return true;
    channel.report("setLogLevel with a level other than \"error\" and \"debug\"");
    return false;
}

}  // namespace lumi
