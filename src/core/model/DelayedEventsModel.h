#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>

namespace lumi {

class ClassInfo;
class DelayedEventCommandSignal;
class IDelayedEvent;
class Injector;
class ProcessDelayedEventsCommandSignal;

// The player events that wait for a moment of the game, oldest first. Screens release them
// at their moments by flags; a released event goes to the command signal bound under its
// name. The queue lives for the whole run.
class DelayedEventsModel {
public:
    static constexpr uint32_t FLAG_ONPURCHASE = 1;
    static constexpr uint32_t FLAG_ONREELSSTOP = 2;
    static constexpr uint32_t FLAG_ONTOURNAMENTWIN = 4;
    static constexpr uint32_t FLAG_ONNONTOURNAMENTREELSSTOP = 8;
    static constexpr uint32_t FLAG_ONENTERLOBBY = 16;
    static constexpr uint32_t FLAG_ONNONTOURNAMENTSETTLE = 32;
    static constexpr uint32_t FLAG_ONAWARD = 64;
    static constexpr uint32_t FLAG_VIDEO_POKER = 128;
    static constexpr uint32_t FLAG_BLACKJACK = 256;
    static constexpr uint32_t FLAG_SWITCH_LOBBY = 512;
    static constexpr uint32_t ALL_FLAGS = 0xFFFFFFFF;

    void inject(Injector& in);

    void addDelayedEvent(std::shared_ptr<IDelayedEvent> event);
    // Dispatches ProcessDelayedEventsCommandSignal with the flags unless the queue is empty.
    void processDelayedEvents(uint32_t flags = ALL_FLAGS);
    // Removes and gives the oldest event sharing a flag with these; the others keep their
    // places. None when no event does.
    std::shared_ptr<IDelayedEvent> getNextDelayedEvent(uint32_t flags);
    // The same, left in the queue.
    std::shared_ptr<IDelayedEvent> peekNextDelayedEvent(uint32_t flags) const;
    // The first event of the class (or a subclass), left in the queue; none when none is.
    std::shared_ptr<IDelayedEvent> getDelayedEvent(const ClassInfo& cls) const;
    // Removes the first event of the class and hands it to its command signal, when one is
    // bound; none when no event is of the class.
    std::shared_ptr<IDelayedEvent> getDelayedEventAndProcess(const ClassInfo& cls);
    bool hasDelayedEvent(const std::shared_ptr<IDelayedEvent>& event) const;
    bool removeDelayedEvent(const std::shared_ptr<IDelayedEvent>& event);
    std::size_t size() const { return queue_.size(); }
    const std::deque<std::shared_ptr<IDelayedEvent>>& queue() const { return queue_; }

    // The command signal bound under the event's name; none when none is.
    std::shared_ptr<DelayedEventCommandSignal> commandSignalFor(const IDelayedEvent& event) const;
    // Hands the event to its signal.
    static void dispatchTo(DelayedEventCommandSignal& signal, const std::shared_ptr<IDelayedEvent>& event);

private:
    std::shared_ptr<ProcessDelayedEventsCommandSignal> processSignal_;
    std::weak_ptr<Injector> injector_;
    std::deque<std::shared_ptr<IDelayedEvent>> queue_;
};

}  // namespace lumi
