#pragma once

#include <cstdint>

namespace lumi {

// An element of a PriorityQueue: it says itself which of two elements leaves first.
class Prioritizable {
public:
    virtual ~Prioritizable() = default;

    virtual double priority() const = 0;
    virtual void setPriority(double priority) = 0;
    // Above 0 when this element leaves before `other`, below 0 when after it, 0 when the two
    // rank equal.
    virtual int32_t compareTo(const Prioritizable& other) const = 0;
};

}  // namespace lumi
