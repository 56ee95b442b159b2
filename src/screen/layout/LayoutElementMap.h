#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "platform/value/Value.h"

namespace lumi {

class DisplayObject;

// The elements of one layout build and the definitions they were made from. Elements are held
// as the registry's values (and, for display objects, as display objects too), so the map
// keeps them alive while its owner holds it; they are found by identity, whichever holder of
// the object asks.
class LayoutElementMap {
public:
    struct Entry {
        Value element;
        std::shared_ptr<DisplayObject> display;  // none for an element that is no display object
        Value definition;
    };

    // A second entry for one element replaces the first.
    void add(Value element, std::shared_ptr<DisplayObject> display, Value definition);
    // None for an element the map does not hold.
    const Entry* find(const Value& element) const;
    const Entry* find(const DisplayObject* display) const;
    // The definition, or undefined.
    Value definitionOf(const Value& element) const;
    Value definitionOf(const DisplayObject* display) const;
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // The address that identifies a registry object, whatever class it is held as; null for
    // any other value.
    static const void* identity(const Value& element);

private:
    std::unordered_map<const void*, Entry> entries_;
};

}  // namespace lumi
