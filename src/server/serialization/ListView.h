#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "platform/value/Array.h"
#include "platform/value/TypedVector.h"
#include "platform/value/Value.h"

namespace lumi {

// Index access to either kind of list, an array or a typed list, in its own storage: a typed
// list of numbers converts what is written into it.
class ListView {
public:
    // The list behind the value, or nothing when it is no list.
    static std::optional<ListView> of(const Value& v);

    std::size_t size() const;
    Value get(std::size_t index) const;
    // Writes at the index, growing the list with empty elements up to it.
    void set(std::size_t index, const Value& v);
    // Lengthens with empty elements or cuts; a fixed-length typed list refuses to change.
    void resize(std::size_t length);

private:
    Ref<Array> array_;
    std::shared_ptr<TypedVector> vector_;
};

}  // namespace lumi
