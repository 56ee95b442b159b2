#pragma once

#include <memory>

#include "platform/value/ValueList.h"

namespace lumi {

class DisplayFactories;
class Injector;
class ViewLayerManager;

// Runs on the message-box signal (a MessageBoxData): puts a new message box screen
// ("MessageBoxView", made by the screen library that registers it) with the data on "popup",
// unless a box ("MessageBox") is there already; then the request is dropped, not queued.
class DisplayMessageBoxCommand {
public:
    static constexpr const char* VIEW_CLASS = "MessageBoxView";
    static constexpr const char* VIEW_NAME = "MessageBox";

    void inject(Injector& injector);
    void execute();

private:
    std::shared_ptr<ValueList> values_;
    std::shared_ptr<ViewLayerManager> layers_;
    std::shared_ptr<DisplayFactories> factories_;
    std::weak_ptr<Injector> injector_;
};

}  // namespace lumi
