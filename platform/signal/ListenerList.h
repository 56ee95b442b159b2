#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/signal/ListenerRecord.h"

namespace lumi {

// The ordered registrations of one signal, independent of the listener's signature: by
// priority, higher first, and in the order added within one priority (0 unless given).
//
// Removal during a dispatch only deactivates the record; the slot is compacted away when the
// outermost dispatch ends, so indices stay valid while a dispatch walks the list. A dispatch
// walks the records that existed when it began: listeners added meanwhile wait for the next.
// The list is held by shared_ptr and a dispatch keeps it alive, so a signal destroyed by one
// of its own listeners ends that dispatch cleanly (close()).
class ListenerList {
public:
    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;
    ~ListenerList();

    void append(std::shared_ptr<ListenerRecord> record, bool once, int priority = 0);
    void remove(ListenerRecord& record);
    void removeAll();
    // Deactivates every record for good: the owning signal is gone.
    void close();

    bool closed() const { return closed_; }
    std::size_t activeCount() const { return activeCount_; }
    // The slots, those waiting for the end of a walk after the others.
    std::size_t slotCount() const { return records_.size() + pending_.size(); }
    // The record in a slot; a removed one stays in its slot, inactive, until compaction.
    ListenerRecord* at(std::size_t index) const { return shared(index).get(); }
    const std::shared_ptr<ListenerRecord>& shared(std::size_t index) const {
        return index < records_.size() ? records_[index] : pending_[index - records_.size()];
    }

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    // The slot of the active registration a connection names, or npos.
    std::size_t find(const Connection& c) const;

    // Brackets a dispatch walk.
    void beginWalk() { ++walkDepth_; }
    void endWalk();

private:
    void compact();
    void insertByPriority(std::shared_ptr<ListenerRecord> record);

    std::vector<std::shared_ptr<ListenerRecord>> records_;
    // Added during a walk ahead of the list's end: placed when the outermost walk ends, so
    // that the slots a walk is going through do not move.
    std::vector<std::shared_ptr<ListenerRecord>> pending_;
    std::size_t activeCount_ = 0;
    int walkDepth_ = 0;
    bool needsCompaction_ = false;
    bool closed_ = false;
};

}  // namespace lumi
