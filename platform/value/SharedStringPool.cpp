#include "platform/value/SharedStringPool.h"

#include <utility>

namespace lumi {

SharedString SharedStringPool::intern(std::string_view text) {
    if (text.empty()) return {};
    if ((used_ + 1) * 2 > slots_.size()) grow();
    const uint32_t h = SharedString::hashOf(text);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t pos = h & mask;; pos = (pos + 1) & mask) {
        Slot& slot = slots_[pos];
        if (slot.hash == 0) {
            slot.hash = h;
            slot.text = SharedString::withHash(text, h);
            ++used_;
            return slot.text;
        }
        if (slot.hash == h && slot.text.view() == text) return slot.text;
    }
}

void SharedStringPool::grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_ = std::vector<Slot>(old.empty() ? 1024 : old.size() * 2);
    const std::size_t mask = slots_.size() - 1;
    for (Slot& s : old) {
        if (s.hash == 0) continue;
        std::size_t pos = s.hash & mask;
        while (slots_[pos].hash != 0) pos = (pos + 1) & mask;
        slots_[pos] = std::move(s);
    }
}

}  // namespace lumi
