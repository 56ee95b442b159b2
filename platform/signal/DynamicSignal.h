#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/signal/Signal.h"
#include "platform/signal/ValueType.h"
#include "platform/value/ValueList.h"

namespace lumi {

// A signal whose values are dynamic: a list of Values checked against the declared value
// types on each dispatch. A dispatch must carry at least one value per declared type, each of
// that type or none (null or undefined); values beyond the declared ones are passed on too,
// and every listener receives the whole list. A dispatch that fails the check throws an
// "ArgumentError" to the dispatcher and calls nobody.
//
// Registration, ordering and the rules for changes during a dispatch are those of Signal.
class DynamicSignal {
public:
    using Listener = std::function<void(const ValueList&)>;

    explicit DynamicSignal(std::vector<ValueType> valueTypes = {}) : valueTypes_(std::move(valueTypes)) {}
    virtual ~DynamicSignal() = default;
    DynamicSignal(const DynamicSignal&) = delete;
    DynamicSignal& operator=(const DynamicSignal&) = delete;

    const std::vector<ValueType>& valueTypes() const { return valueTypes_; }

    Connection add(Listener fn) { return signal_.add(std::move(fn)); }
    // Called before the listeners of a lower priority (0 by default); ties in the order added.
    Connection add(Listener fn, int priority) { return signal_.add(std::move(fn), priority); }
    template <typename T, typename F>
    Connection add(const std::shared_ptr<T>& owner, F&& f, int priority) {
        return signal_.add(owner, std::forward<F>(f), priority);
    }
    Connection addOnce(Listener fn) { return signal_.addOnce(std::move(fn)); }
    template <typename T, typename F>
    Connection add(const std::shared_ptr<T>& owner, F&& f) { return signal_.add(owner, std::forward<F>(f)); }
    template <typename T, typename F>
    Connection addOnce(const std::shared_ptr<T>& owner, F&& f) { return signal_.addOnce(owner, std::forward<F>(f)); }
    template <typename T, typename F>
    Connection add(const std::weak_ptr<T>& owner, F&& f) { return signal_.add(owner, std::forward<F>(f)); }
    template <typename T, typename F>
    Connection addOnce(const std::weak_ptr<T>& owner, F&& f) { return signal_.addOnce(owner, std::forward<F>(f)); }

    bool remove(const Connection& c) { return signal_.remove(c); }
    template <typename T, typename M>
    bool remove(const std::shared_ptr<T>& owner, M method) { return signal_.remove(owner, method); }
    void removeAll() { signal_.removeAll(); }
    bool hasListener(const Connection& c) const { return signal_.hasListener(c); }
    template <typename T, typename M>
    bool hasListener(const std::shared_ptr<T>& owner, M method) const { return signal_.hasListener(owner, method); }
    std::size_t numListeners() const { return signal_.numListeners(); }

    void dispatch(const ValueList& values);
    // As dispatch, ending early as Signal::dispatchUntil does: stop is asked after each
    // listener call with the report so far.
    template <typename Stop>
    DispatchReport dispatchUntil(Stop&& stop, const ValueList& values) {
        checkValues(values);
        return signal_.dispatchUntil(std::forward<Stop>(stop), values);
    }

    // Why the values do not fit the types, or nothing when they do.
    static std::optional<std::string> mismatch(const std::vector<ValueType>& types, const ValueList& values);

private:
    // Throws the "ArgumentError" of a dispatch whose values do not fit the types.
    void checkValues(const ValueList& values) const;

    std::vector<ValueType> valueTypes_;
    Signal<const ValueList&> signal_;
};

}  // namespace lumi
