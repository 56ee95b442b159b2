#pragma once

#include <deque>
#include <memory>

#include "platform/event/Connection.h"
#include "platform/value/Value.h"

namespace lumi {

class DisplayFactories;
class DisplayObject;
class Injector;
class ProcessManager;
class ViewLayerManager;

// The message boxes of the game, one on "popup" at a time. A box asked for while another is
// there waits, first in first out, and shows with all its callbacks once the open one has
// left the layer: a box dropped instead would never run its callbacks, and the steps behind
// them (a purchase's collect, a pop-up's report, the pop-up queue's turn) would never come.
//
// Each box is made by name ("MessageBoxView", a screen of a later library) with its record
// and placed on "popup"; the one there is found by its name ("MessageBox"). The next box shows
// on the frame after the open one left, through the game's scheduler.
class MessageBoxQueue : public std::enable_shared_from_this<MessageBoxQueue> {
public:
    static constexpr const char* VIEW_CLASS = "MessageBoxView";
    static constexpr const char* VIEW_NAME = "MessageBox";
    static constexpr const char* LAYER = "popup";
    static constexpr const char* SHOW_NEXT = "MessageBoxQueue_showNext";

    void inject(Injector& in);

    // Shows the box for the record now when "popup" holds none and none waits; else it waits.
    void request(Value data);
    // How many boxes wait.
    std::size_t waiting() const { return waiting_.size(); }

    // Puts a box for the record on "popup" with the given injector; reported when no box
    // screen could be made. Used as it stands where no queue is wired.
    static void show(ViewLayerManager& layers, DisplayFactories* factories, Injector* injector, const Value& data);

private:
    std::shared_ptr<DisplayObject> openBox() const;
    void waitFor(const std::shared_ptr<DisplayObject>& box);
    void boxLeft(const DisplayObject* box);
    void showNext();

    std::weak_ptr<ViewLayerManager> layers_;
    std::weak_ptr<DisplayFactories> factories_;
    std::weak_ptr<Injector> injector_;
    std::weak_ptr<ProcessManager> scheduler_;
    std::deque<Value> waiting_;
    Connection watched_;
    const DisplayObject* leaving_ = nullptr;
};

}  // namespace lumi
