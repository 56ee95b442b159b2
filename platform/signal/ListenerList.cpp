/*
 * Keeps a signal's registrations in order and lets them be removed while a walk runs. A record
 * counts as active while its list_ is set, and removal clears that at once. The slot itself is
 * erased when no walk is in progress, so beginWalk and endWalk must pair up.
 */
#include "platform/signal/ListenerList.h"

#include <algorithm>

namespace lumi {

void ListenerRecord::disconnect() {
    if (list_) list_->remove(*this);
}

ListenerList::~ListenerList() { close(); }

void ListenerList::append(std::shared_ptr<ListenerRecord> record, bool once) {
    // After close the record is not taken in, so its list_ stays null and its handle reads as
    // disconnected.
    if (closed_) return;
    record->list_ = this;
    record->once_ = once;
    records_.push_back(std::move(record));
    ++activeCount_;
}

void ListenerList::remove(ListenerRecord& record) {
    // A repeated removal stops here, so activeCount_ drops once per registration.
    if (record.list_ != this) return;
    record.list_ = nullptr;
    --activeCount_;
    if (walkDepth_ > 0) {
        needsCompaction_ = true;
    } else {
        compact();
    }
}

void ListenerList::removeAll() {
    for (auto& r : records_) {
        if (r) r->list_ = nullptr;
    }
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
    return npos;
}

void ListenerList::endWalk() {
    if (--walkDepth_ == 0 && needsCompaction_) compact();
}

void ListenerList::compact() {
    std::erase_if(records_, [](const std::shared_ptr<ListenerRecord>& r) { return !r->active(); });
    needsCompaction_ = false;
}

}  // namespace lumi
