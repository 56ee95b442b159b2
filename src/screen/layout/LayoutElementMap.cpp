/*
 * Keeps the elements of a layout build in a hash map keyed by object address. add prefers the
 * registry identity as the key and falls back to the display object's address; the two find
 * overloads compute those same kinds of key, and definitionOf builds on them.
 */
#include "screen/layout/LayoutElementMap.h"

#include "platform/display/DisplayObject.h"
#include "platform/reflect/ReflectedObject.h"

namespace lumi {

const void* LayoutElementMap::identity(const Value& element) {
    auto held = std::dynamic_pointer_cast<ReflectedObject>(element.asHost());
    return held ? held->identity() : nullptr;
}

void LayoutElementMap::add(Value element, std::shared_ptr<DisplayObject> display, Value definition) {
    const void* key = identity(element);
    // Casting to a void pointer gives the address of the whole object, so base pointers at
    // different offsets yield one key; find by display object uses the same cast.
    if (!key && display) key = dynamic_cast<const void*>(display.get());
    if (!key) return;
    entries_[key] = Entry{std::move(element), std::move(display), std::move(definition)};
}

const LayoutElementMap::Entry* LayoutElementMap::find(const Value& element) const {
    const void* key = identity(element);
    if (!key) return nullptr;
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

const LayoutElementMap::Entry* LayoutElementMap::find(const DisplayObject* display) const {
    if (!display) return nullptr;
    auto it = entries_.find(dynamic_cast<const void*>(display));
    return it == entries_.end() ? nullptr : &it->second;
}

Value LayoutElementMap::definitionOf(const Value& element) const {
    const Entry* e = find(element);
    return e ? e->definition : Value();
}

Value LayoutElementMap::definitionOf(const DisplayObject* display) const {
    const Entry* e = find(display);
    return e ? e->definition : Value();
}

}  // namespace lumi
