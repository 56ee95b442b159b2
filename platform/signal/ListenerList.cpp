/*
 * Keeps records in descending priority while dispatches may be walking them by slot index.
 * beginWalk and endWalk must pair up: while the depth is above zero, removal only clears a
 * record's list_, and additions ahead of the end queue in pending_. endWalk settles both once the
 * depth returns to zero, whereas activeCount_ changes at once.
 */
#include "platform/signal/ListenerList.h"

#include <algorithm>

namespace lumi {

void ListenerRecord::disconnect() {
    if (list_) list_->remove(*this);
}

ListenerList::~ListenerList() { close(); }

void ListenerList::append(std::shared_ptr<ListenerRecord> record, bool once, int priority) {
    if (closed_) return;
    record->list_ = this;
    record->once_ = once;
    record->priority_ = priority;
    ++activeCount_;
    const bool atEnd = records_.empty() || records_.back()->priority_ >= priority;
    // Pending slots are numbered from records_.size(), so growing records_ would shift them. With
    // priorities 5, 0 in place and 3 pending as slot 2, a new 0 also queues, as slot 3.
    if (atEnd && pending_.empty()) {
        records_.push_back(std::move(record));
    } else if (walkDepth_ > 0) {
        pending_.push_back(std::move(record));
    } else {
        insertByPriority(std::move(record));
    }
}

void ListenerList::insertByPriority(std::shared_ptr<ListenerRecord> record) {
    // Stopping at the first strictly lower priority keeps equals in order: into 5, 3, 0 a new 3
    // goes to index 2.
    const auto at = std::find_if(records_.begin(), records_.end(), [&](const std::shared_ptr<ListenerRecord>& r) {
        return r->priority_ < record->priority_;
    });
    records_.insert(at, std::move(record));
}

void ListenerList::remove(ListenerRecord& record) {
    if (record.list_ != this) return;
    record.list_ = nullptr;
    --activeCount_;
    if (walkDepth_ > 0) {
        needsCompaction_ = true;
    } else {
        // This may free the record, so nothing touches it afterwards.
        compact();
    }
}

void ListenerList::removeAll() {
    for (auto& r : records_) {
        if (r) r->list_ = nullptr;
    }
    for (auto& r : pending_) r->list_ = nullptr;
    pending_.clear();
    activeCount_ = 0;
    if (walkDepth_ > 0) {
        needsCompaction_ = true;
    } else {
        records_.clear();
    }
}

void ListenerList::close() {
    removeAll();
    closed_ = true;
}

std::size_t ListenerList::find(const Connection& c) const {
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (records_[i]->active() && Connection(std::weak_ptr<Connection::Body>(records_[i])) == c) return i;
    }
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        if (pending_[i]->active() && Connection(std::weak_ptr<Connection::Body>(pending_[i])) == c) {
            return records_.size() + i;
        }
    }
    return npos;
}

void ListenerList::endWalk() {
    if (--walkDepth_ != 0) return;
    if (needsCompaction_) compact();
    std::vector<std::shared_ptr<ListenerRecord>> pending = std::move(pending_);
    pending_.clear();
    for (auto& record : pending) {
        // compact does not look in pending_, so records removed while waiting are dropped here.
        if (record->active()) insertByPriority(std::move(record));
    }
}

void ListenerList::compact() {
    std::erase_if(records_, [](const std::shared_ptr<ListenerRecord>& r) { return !r->active(); });
    needsCompaction_ = false;
}

}  // namespace lumi
