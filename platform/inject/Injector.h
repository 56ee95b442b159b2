#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "platform/inject/Injectable.h"
#include "platform/value/Value.h"

namespace lumi {

// The dependency-injection container of a context.
//
// Mappings are kept by (type, name); the empty name is the unnamed mapping. Kinds:
// - mapSingleton<T, Impl>: one Impl, created with injection on the first request for T;
// - mapType<T, Impl>: a new Impl, created with injection, on every request;
// - mapInstance<T>: a given object; mapValue(name, Value): a named dynamic value (every
//   configuration key becomes one);
// - mapSingletonFactory / mapFactory: the same two lifetimes made by a function, which does
//   its own injecting;
// - mapAlias<A, T>: requests for A answer with T's mapping under the same name, so both give
//   the same instance.
// A later mapping for the same key replaces the earlier one for later requests; objects
// already handed out keep what they were given. A request for which nothing is mapped here or
// in an ancestor gives null, which is no error.
//
// Injection points are explicit: a class lists what it pulls in one member
//     void inject(Injector& in) { in.fill(model_); in.fill(serverUrl_, "serverUrl"); }
// and may have a postConstruct() that runs after it. A class constructible from Injector&
// is built that way (constructor injection); otherwise it must be default-constructible.
//
// Injectors are held by shared_ptr. A child injector sees its parent's mappings below its
// own and keeps its parent alive. Requesting Injector itself, unmapped, gives the injector
// asked; hold it weakly (fill a weak_ptr) from anything the injector holds, or it never dies.
class Injector : public std::enable_shared_from_this<Injector> {
    struct Private {};

public:
    Injector(Private, std::shared_ptr<Injector> parent) : parent_(std::move(parent)) {}
    Injector(const Injector&) = delete;
    Injector& operator=(const Injector&) = delete;

    static std::shared_ptr<Injector> create() { return std::make_shared<Injector>(Private{}, nullptr); }
    std::shared_ptr<Injector> createChild() { return std::make_shared<Injector>(Private{}, shared_from_this()); }
    const std::shared_ptr<Injector>& parent() const { return parent_; }

    template <typename T, typename Impl = T>
    void mapSingleton(std::string name = {}) {
        static_assert(std::is_convertible_v<Impl*, T*>, "the implementation must be a T");
        auto b = std::make_shared<Binding>(Kind::Singleton);
        b->make = [](Injector& in, const Publish& publish) -> Erased {
            std::shared_ptr<Impl> obj = in.construct<Impl>();
            std::shared_ptr<T> asT = obj;
            publish(asT);
            in.injectInto(*obj);
            return asT;
        };
        setBinding(typeid(T), std::move(name), std::move(b));
    }

    template <typename T, typename Impl = T>
    void mapType(std::string name = {}) {
        static_assert(std::is_convertible_v<Impl*, T*>, "the implementation must be a T");
        auto b = std::make_shared<Binding>(Kind::Type);
        b->make = [](Injector& in, const Publish&) -> Erased {
            std::shared_ptr<Impl> obj = in.construct<Impl>();
            in.injectInto(*obj);
            return std::shared_ptr<T>(obj);
        };
        setBinding(typeid(T), std::move(name), std::move(b));
    }

    template <typename T>
    void mapInstance(std::shared_ptr<T> instance, std::string name = {}) {
        auto b = std::make_shared<Binding>(Kind::Instance);
        b->instance = std::move(instance);
        setBinding(typeid(T), std::move(name), std::move(b));
    }

    template <typename T>
    void mapSingletonFactory(std::function<std::shared_ptr<T>(Injector&)> factory, std::string name = {}) {
        auto b = std::make_shared<Binding>(Kind::Singleton);
        b->make = [f = std::move(factory)](Injector& in, const Publish& publish) -> Erased {
            std::shared_ptr<T> obj = f(in);
            publish(obj);
            return obj;
        };
        setBinding(typeid(T), std::move(name), std::move(b));
    }

    template <typename T>
    void mapFactory(std::function<std::shared_ptr<T>(Injector&)> factory, std::string name = {}) {
        auto b = std::make_shared<Binding>(Kind::Type);
        b->make = [f = std::move(factory)](Injector& in, const Publish&) -> Erased { return f(in); };
        setBinding(typeid(T), std::move(name), std::move(b));
    }

    // Requests for Alias (under `name`) answer with whatever T's mapping under `name` gives.
    template <typename Alias, typename T>
    void mapAlias(std::string name = {}) {
        static_assert(std::is_convertible_v<T*, Alias*> || std::is_polymorphic_v<T>,
                      "an alias must be a base of T, or T must be polymorphic so that it can be checked");
        auto b = std::make_shared<Binding>(Kind::Alias);
        b->aliasOf = typeid(T);
        b->cast = [](const Erased& p) -> Erased {
            auto t = std::static_pointer_cast<T>(p);
            if constexpr (std::is_convertible_v<T*, Alias*>) {
                return std::shared_ptr<Alias>(t);
            } else {
                return std::dynamic_pointer_cast<Alias>(t);
            }
        };
        setBinding(typeid(Alias), std::move(name), std::move(b));
    }

    void mapValue(std::string name, Value value) { mapInstance(std::make_shared<Value>(std::move(value)), std::move(name)); }

    template <typename T>
    bool hasMapping(std::string_view name = {}) const {
        for (const Injector* in = this; in; in = in->parent_.get()) {
            if (in->findOwn(typeid(T), name)) return true;
        }
        return false;
    }
    template <typename T>
    bool hasOwnMapping(std::string_view name = {}) const {
        return findOwn(typeid(T), name) != nullptr;
    }
    // Removes this injector's own mapping; returns whether there was one.
    template <typename T>
    bool unmap(std::string_view name = {}) {
        return eraseOwn(typeid(T), name);
    }
    bool hasValue(std::string_view name) const { return hasMapping<Value>(name); }
    bool unmapValue(std::string_view name) { return unmap<Value>(name); }

    // The object mapped for (T, name), or null.
    template <typename T>
    std::shared_ptr<T> get(std::string_view name = {}) {
        if constexpr (std::is_same_v<T, Injector>) {
            if (!hasMapping<Injector>(name)) return shared_from_this();
        }
        return std::static_pointer_cast<T>(resolve(typeid(T), name));
    }
    // The named value, or null.
    Value value(std::string_view name);

    // A new T, injected, without mapping it.
    template <typename T>
    std::shared_ptr<T> instantiate() {
        std::shared_ptr<T> obj = construct<T>();
        injectInto(*obj);
        return obj;
    }

    // Runs the object's injection points and then its post-construct step.
    template <typename T>
    void injectInto(T& object) {
        if constexpr (std::is_base_of_v<Injectable, T>) static_cast<Injectable&>(object).injected_ = true;
        if constexpr (requires { object.inject(*this); }) object.inject(*this);
        if constexpr (requires { object.postConstruct(); }) object.postConstruct();
    }

    // Injection points: each sets the field when a mapping exists and leaves it untouched
    // otherwise; the result says which.
    template <typename T>
    bool fill(std::shared_ptr<T>& field, std::string_view name = {}) {
        if (!hasMapping<T>(name) && !std::is_same_v<T, Injector>) return false;
        field = get<T>(name);
        return true;
    }
    template <typename T>
    bool fill(std::weak_ptr<T>& field, std::string_view name = {}) {
        std::shared_ptr<T> strong;
        if (!fill(strong, name)) return false;
        field = strong;
        return true;
    }
    bool fill(Value& field, std::string_view name = {});
    // A copy of a mapped instance, for plain values such as the numbers of a signal dispatch.
    template <typename T>
    bool fill(T& field, std::string_view name = {}) {
        if (!hasMapping<T>(name)) return false;
        std::shared_ptr<T> v = get<T>(name);
        if (!v) return false;
        field = *v;
        return true;
    }

private:
    using Erased = std::shared_ptr<void>;
    using Publish = std::function<void(const Erased&)>;
    enum class Kind { Instance, Singleton, Type, Alias };

    struct Binding {
        explicit Binding(Kind k) : kind(k) {}
        Kind kind;
        Erased instance;  // the given object, or the single instance once made
        std::function<Erased(Injector&, const Publish&)> make;
        bool constructing = false;
        std::type_index aliasOf = typeid(void);
        std::function<Erased(const Erased&)> cast;
    };

    struct Key {
        std::type_index type;
        std::string name;
    };
    struct KeyView {
        std::type_index type;
        std::string_view name;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& k) const {
            return k.type.hash_code() * 31u ^ std::hash<std::string_view>{}(k.name);
        }
        std::size_t operator()(const Key& k) const { return (*this)(KeyView{k.type, k.name}); }
    };
    struct KeyEqual {
        using is_transparent = void;
        static KeyView view(const Key& k) { return {k.type, k.name}; }
        static KeyView view(const KeyView& k) { return k; }
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return view(a).type == view(b).type && view(a).name == view(b).name;
        }
    };

    template <typename T>
    std::shared_ptr<T> construct() {
        if constexpr (std::is_constructible_v<T, Injector&>) {
            return std::make_shared<T>(*this);
        } else {
            static_assert(std::is_default_constructible_v<T>,
                          "an injected class needs a default constructor or one taking Injector&");
            return std::make_shared<T>();
        }
    }

    void setBinding(std::type_index type, std::string name, std::shared_ptr<Binding> binding);
    std::shared_ptr<Binding> findOwn(std::type_index type, std::string_view name) const;
    bool eraseOwn(std::type_index type, std::string_view name);
    Erased resolve(std::type_index type, std::string_view name);
    Erased produce(const std::shared_ptr<Binding>& binding, std::type_index type, std::string_view name);

    std::shared_ptr<Injector> parent_;
    std::unordered_map<Key, std::shared_ptr<Binding>, KeyHash, KeyEqual> bindings_;
};

}  // namespace lumi
