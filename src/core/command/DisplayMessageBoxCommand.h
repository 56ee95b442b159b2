#pragma once

#include <memory>

#include "platform/value/ValueList.h"

namespace lumi {

class DisplayFactories;
class Injector;
class MessageBoxQueue;
class ViewLayerManager;

// Runs on the message-box signal (a MessageBoxData): hands the record to the game's message
// box queue, which puts a new box screen ("MessageBoxView", made by the screen library that
// registers it) on "popup", or keeps it until the box there ("MessageBox") has closed.
// Where no queue is wired the box shows only on a free layer; one asked for meanwhile is
// reported, as it would otherwise be lost without a trace.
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
    std::shared_ptr<MessageBoxQueue> queue_;
    std::weak_ptr<Injector> injector_;
};

}  // namespace lumi
