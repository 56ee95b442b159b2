#pragma once

#include <memory>

#include "platform/value/ValueList.h"

namespace lumi {

class BaseSignal;
class Injector;

// Runs on "DisplayNativeNetworkErrorPopupSignal" (the HTTP status and a retry function): asks
// "DisplayNativePopupCommandSignal" for the native alert with the one button "Retry", whose
// press calls the retry function and then counts the alert as gone. Status 502 or 503 is
// maintenance ("We'll be back soon!"), any other status a lost connection. While one such
// alert is up, another request is dropped with its retry.
class DisplayNativeNetworkErrorPopupCommand {
public:
    static constexpr const char* MAINTENANCE_TITLE = "We'll be back soon!";
    static constexpr const char* MAINTENANCE_MESSAGE = "Servers are under maintenance.";
    static constexpr const char* CONNECTION_TITLE = "Connection Error";
    static constexpr const char* CONNECTION_MESSAGE =
        "Unable to reach the server. Please make sure you have a WiFi or Cellular Data connection and try again.";
    static constexpr const char* RETRY = "Retry";

    void inject(Injector& injector);
    void execute();

    static bool showing();
    // No alert up, for tests.
    static void resetClassState();

private:
    std::shared_ptr<ValueList> values_;
    std::shared_ptr<BaseSignal> popup_;
};

}  // namespace lumi
