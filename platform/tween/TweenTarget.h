#pragma once

#include <memory>
#include <type_traits>

#include "platform/tween/TweenAccessor.h"
#include "platform/tween/TweenPropertyTable.h"
#include "platform/tween/Tweenable.h"

namespace lumi {

// What a tween moves: an object held weakly, and the accessor of its properties. Made from a
// Tweenable object, from any object together with a property table for its class, or from an
// object whose class declares its table (display objects).
//
// A target is known by identity(): the address of the whole object, whatever base the
// handle was made from, so that killTweensOf(p) finds it through any pointer to it.
class TweenTarget {
public:
    TweenTarget() = default;

    template <typename T>
        requires std::is_base_of_v<Tweenable, T>
    TweenTarget(const std::shared_ptr<T>& object)  // implicit: a Tweenable is a target
        : life_(object),
          object_(static_cast<Tweenable*>(object.get())),
          accessor_(&TweenAccessor::tweenable()),
          identity_(identityOf(object.get())) {}

    // An object reached through the table of its class or of a base class.
    template <typename T, typename B>
        requires std::is_base_of_v<B, T>
    TweenTarget(const std::shared_ptr<T>& object, const TweenPropertyTable<B>& table)
        : life_(object),
          object_(static_cast<B*>(object.get())),
          accessor_(&table),
          identity_(identityOf(object.get())) {}

    // An object whose class has a table declared as `tweenPropertyTable(const Base*)` next to
    // it (display objects: DisplayTweenProperties.h).
    template <typename T>
        requires(!std::is_base_of_v<Tweenable, T>) && requires(const T* p) { tweenPropertyTable(p); }
    TweenTarget(const std::shared_ptr<T>& object)  // implicit: such an object is a target
        : TweenTarget(object, tweenPropertyTable(static_cast<const T*>(object.get()))) {}

    template <typename T>
    static const void* identityOf(const T* p) {
        if (!p) return nullptr;
        if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<const void*>(p);
        } else {
            return static_cast<const void*>(p);
        }
    }

    bool empty() const { return object_ == nullptr; }
    bool expired() const { return life_.expired(); }
    // Keeps the object alive while it is used; null once it is gone.
    std::shared_ptr<void> lock() const { return life_.lock(); }
    // The object, for the accessor; valid only while a lock() is held.
    void* object() const { return object_; }
    const TweenAccessor& accessor() const { return *accessor_; }
    const void* identity() const { return identity_; }

private:
    std::weak_ptr<void> life_;
    void* object_ = nullptr;
    const TweenAccessor* accessor_ = nullptr;
    const void* identity_ = nullptr;
};

}  // namespace lumi
