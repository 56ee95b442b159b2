#pragma once

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/random/IRandomSource.h"

namespace lumi {

// Gives the listed numbers in turn, starting again after the last: draws a test can name.
// Each number must lie in [0, 1), as a real source's would.
class SequenceRandomSource : public IRandomSource {
public:
    explicit SequenceRandomSource(std::vector<double> values) : values_(std::move(values)) {
        if (values_.empty()) throw std::invalid_argument("a random sequence needs at least one number");
        for (double v : values_)
            if (!(v >= 0.0 && v < 1.0)) throw std::invalid_argument("a random number lies in [0, 1)");
    }

    double next() override {
        ++draws_;
        const double v = values_[at_];
        at_ = (at_ + 1) % values_.size();
        return v;
    }
    std::size_t draws() const { return draws_; }

private:
    std::vector<double> values_;
    std::size_t at_ = 0;
    std::size_t draws_ = 0;
};

}  // namespace lumi
