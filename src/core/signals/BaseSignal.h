#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/signals/SignalParam.h"
#include "platform/signal/DynamicSignal.h"
#include "platform/value/ValueList.h"

namespace lumi {

// The program's signal: a dynamic signal with a name and a deferred dispatch.
//
// Construction reads its arguments as a text first (the name) and then value types; without
// a leading text the signal is named after its class (its qualified C++ name). A single list
// is read as the arguments themselves. The name is for diagnostics only: nothing dispatches or
// listens by it.
//
// dispatch() checks the values against the value types (fewer values than types, or a value
// of the wrong type, is an "ArgumentError" to the dispatcher and reaches nobody); values
// beyond the types are passed on. Subclasses that change how a dispatch passes override the
// list form; call dispatch on the BaseSignal, not on the platform signal underneath.
class BaseSignal : public DynamicSignal {
public:
    BaseSignal() : BaseSignal(std::vector<SignalParam>{}) {}
    explicit BaseSignal(std::vector<SignalParam> params);
    template <typename... P>
        requires(sizeof...(P) > 0 && (std::is_convertible_v<P, SignalParam> && ...))
    explicit BaseSignal(P&&... params) : BaseSignal(std::vector<SignalParam>{SignalParam(std::forward<P>(params))...}) {}
    ~BaseSignal() override;

    // The given name, or the qualified name of the signal's class.
    std::string name() const;
    void setName(std::string name) { name_ = std::move(name); }

    bool supressLog() const { return supressLog_; }
    void setSupressLog(bool supress) { supressLog_ = supress; }
    const std::optional<std::string>& subName() const { return subName_; }
    void setSubName(std::optional<std::string> subName) { subName_ = std::move(subName); }

    // As add and addOnce; the name is not kept.
    Connection addNamed(Listener fn, const std::string&) { return add(std::move(fn)); }
    Connection addOnceNamed(Listener fn, const std::string&) { return addOnce(std::move(fn)); }
    template <typename T, typename F>
    Connection addNamed(const std::shared_ptr<T>& owner, F&& f, const std::string&) {
        return add(owner, std::forward<F>(f));
    }
    template <typename T, typename F>
    Connection addOnceNamed(const std::shared_ptr<T>& owner, F&& f, const std::string&) {
        return addOnce(owner, std::forward<F>(f));
    }

    virtual void dispatch(const ValueList& values);
    template <typename... V>
        requires(!(sizeof...(V) == 1 && (std::is_same_v<std::decay_t<V>, ValueList> && ...)))
    void dispatch(V&&... values) {
        dispatch(ValueList{Value(std::forward<V>(values))...});
    }

    // Dispatches these values (copied now) on the next frame, through a delayed call named
    // "BaseSignal_dispatchAsync" of the application's scheduler, in the order such calls were
    // made; a purge of the scheduler before then drops it, and so does the end of the signal.
    // Without a scheduler it is refused with lumi::Error.
    void dispatchAsync(ValueList values);
    template <typename... V>
        requires(!(sizeof...(V) == 1 && (std::is_same_v<std::decay_t<V>, ValueList> && ...)))
    void dispatchAsync(V&&... values) {
        dispatchAsync(ValueList{Value(std::forward<V>(values))...});
    }

    static constexpr const char* DISPATCH_ASYNC_CALL = "BaseSignal_dispatchAsync";

protected:
    // For subclasses that add value types of their own after reading the arguments.
    struct Parsed {
        std::optional<std::string> name;
        std::vector<ValueType> types;
    };
    static Parsed parse(std::vector<SignalParam> params);
    BaseSignal(Parsed parsed);

private:
    std::optional<std::string> name_;
    bool supressLog_ = false;
    std::optional<std::string> subName_;
    // Lets deferred dispatches tell whether the signal still exists.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lumi
