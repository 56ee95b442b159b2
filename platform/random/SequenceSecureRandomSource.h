#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/random/ISecureRandomSource.h"

namespace lumi {

// Gives the listed bytes in turn, starting again after the last; or, while failing, fills
// nothing and says so, as a system without strong randomness would.
class SequenceSecureRandomSource : public ISecureRandomSource {
public:
    explicit SequenceSecureRandomSource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    static SequenceSecureRandomSource failing() {
        SequenceSecureRandomSource s({});
        s.setFailing(true);
        return s;
    }

    bool fill(std::span<uint8_t> out) override {
        if (failing_ || bytes_.empty()) return false;
        for (uint8_t& b : out) {
            b = bytes_[at_];
            at_ = (at_ + 1) % bytes_.size();
        }
        return true;
    }
    void setFailing(bool failing) { failing_ = failing; }

private:
    std::vector<uint8_t> bytes_;
    std::size_t at_ = 0;
    bool failing_ = false;
};

}  // namespace lumi
