#pragma once

#include <string>
#include <string_view>

#include "platform/value/Value.h"

namespace lumi {

class EventDispatcher;

// An event: a type text, whether it bubbles up the display tree, and optional data. Subclasses
// (touch, key, enter-frame, resize) add typed fields; listeners added for a subclass only see
// events of that class.
class Event {
public:
    static constexpr std::string_view ADDED = "added";
    static constexpr std::string_view REMOVED = "removed";
    static constexpr std::string_view ADDED_TO_STAGE = "addedToStage";
    static constexpr std::string_view REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr std::string_view ENTER_FRAME = "enterFrame";
    static constexpr std::string_view RESIZE = "resize";
    static constexpr std::string_view COMPLETE = "complete";
    static constexpr std::string_view CHANGE = "change";
    static constexpr std::string_view ACTIVATE = "activate";
    static constexpr std::string_view DEACTIVATE = "deactivate";
    static constexpr std::string_view INVOKE = "invoke";
    static constexpr std::string_view CONTEXT_CREATED = "contextCreated";
    static constexpr std::string_view CONTEXT_LOST = "contextLost";
    static constexpr std::string_view IO_ERROR = "ioError";
    // The announcement by which an object asks every frame clock holding it to let it go.
    static constexpr std::string_view REMOVE_FROM_CLOCK = "removeFromClock";

    explicit Event(std::string_view type, bool bubbles = false, Value data = {});
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const std::string& type() const { return *type_; }
    bool bubbles() const { return bubbles_; }
    const Value& data() const { return data_; }
    void setData(Value data) { data_ = std::move(data); }

    // The object the event was dispatched on, and the one whose listeners run now. Both are
    // only meaningful while the event is being dispatched.
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    template <class T>
    T* targetAs() const { return dynamic_cast<T*>(target_); }
    template <class T>
    T* currentTargetAs() const { return dynamic_cast<T*>(currentTarget_); }

    // The listeners of the current object still run; no further object is visited.
    void stopPropagation() { stopsPropagation_ = true; }
    // No further listener runs, not even on the current object.
    void stopImmediatePropagation() { stopsPropagation_ = stopsImmediately_ = true; }
    bool propagationStopped() const { return stopsPropagation_; }
    bool immediatePropagationStopped() const { return stopsImmediately_; }

    // Asks whoever dispatched the event to skip its default action (the dispatcher's
    // dispatchEvent answers false).
    void preventDefault() { defaultPrevented_ = true; }
    bool isDefaultPrevented() const { return defaultPrevented_; }

private:
    friend class EventDispatcher;

    // Every event of one type shares one text, kept for the program's life: types are the
    // program's own short list of names, and an event made each frame then copies no text.
    const std::string* type_;
    bool bubbles_;
    Value data_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool stopsPropagation_ = false;
    bool stopsImmediately_ = false;
    bool defaultPrevented_ = false;
};

}  // namespace lumi
