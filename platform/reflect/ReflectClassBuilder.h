#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/error/Error.h"
#include "platform/reflect/ReflectClass.h"
#include "platform/reflect/ReflectCodec.h"

namespace lumi {

namespace reflect_detail {

template <typename F>
struct FunctionTraits;
template <typename R, typename... A>
struct FunctionTraits<R (*)(A...)> {
    using Result = R;
    using Params = std::tuple<A...>;
};
template <typename R, typename C, typename... A>
struct FunctionTraits<R (C::*)(A...)> : FunctionTraits<R (*)(A...)> {};
template <typename R, typename C, typename... A>
struct FunctionTraits<R (C::*)(A...) const> : FunctionTraits<R (*)(A...)> {};
template <typename R, typename C, typename... A>
struct FunctionTraits<R (C::*)(A...) noexcept> : FunctionTraits<R (*)(A...)> {};
template <typename R, typename C, typename... A>
struct FunctionTraits<R (C::*)(A...) const noexcept> : FunctionTraits<R (*)(A...)> {};

// The parameters of a callable: a function pointer's or a lambda's as written.
template <typename F, typename = void>
struct CallableTraits : FunctionTraits<F> {};
template <typename F>
struct CallableTraits<F, std::void_t<decltype(&F::operator())>> : FunctionTraits<decltype(&F::operator())> {};

template <typename Tuple>
struct TupleTail;
template <typename First, typename... Rest>
struct TupleTail<std::tuple<First, Rest...>> {
    using type = std::tuple<Rest...>;
};

// The parameters an operation takes from data: all of a member function's, a lambda's after
// its first (the object).
template <typename F, bool Member = std::is_member_function_pointer_v<F>>
struct OperationParamsOf {
    using type = typename CallableTraits<F>::Params;
};
template <typename F>
struct OperationParamsOf<F, false> {
    using type = typename TupleTail<typename CallableTraits<F>::Params>::type;
};
template <typename F>
using OperationParams = typename OperationParamsOf<F>::type;

template <typename D>
struct IsOptional : std::false_type {};
template <typename X>
struct IsOptional<std::optional<X>> : std::true_type {};

template <typename P>
ReflectType parameterType() {
    using D = std::remove_cvref_t<P>;
    if constexpr (IsOptional<D>::value) {
        ReflectType t = ReflectCodec<typename D::value_type>::type();
        t.optional = true;
        return t;
    } else {
        return ReflectCodec<D>::type();
    }
}

template <typename Tuple>
struct Signature;
template <typename... P>
struct Signature<std::tuple<P...>> {
    using Slots = std::tuple<std::optional<std::remove_cvref_t<P>>...>;

    static ReflectSignature make() {
        ReflectSignature s{{parameterType<P>()...}};
        bool optionalSeen = false;
        for (const auto& t : s.parameters) {
            if (optionalSeen && !t.optional) throw Error("Optional arguments must come last", 0, "ArgumentError");
            optionalSeen = optionalSeen || t.optional;
        }
        return s;
    }

    template <typename D>
    static bool decodeOne(std::span<const Value> args, std::size_t i, const ReflectType& t, const ReflectRegistry& r,
                          std::optional<D>& slot) {
        if constexpr (IsOptional<D>::value) {
            if (i >= args.size()) {
                slot.emplace(std::nullopt);
                return true;
            }
            typename D::value_type x{};
            if (!ReflectCodec<typename D::value_type>::from(args[i], t, r, x)) return false;
            slot.emplace(std::move(x));
        } else {
            if (i >= args.size()) return false;
            D d{};
            if (!ReflectCodec<D>::from(args[i], t, r, d)) return false;
            slot.emplace(std::move(d));
        }
        return true;
    }

    template <std::size_t... I>
    static bool decodeAll([[maybe_unused]] std::span<const Value> args, [[maybe_unused]] const ReflectSignature& s,
                          [[maybe_unused]] const ReflectRegistry& r, [[maybe_unused]] Slots& slots,
                          std::index_sequence<I...>) {
        return (decodeOne(args, I, s.parameters[I], r, std::get<I>(slots)) && ...);
    }
    static bool decode(std::span<const Value> args, const ReflectSignature& s, const ReflectRegistry& r, Slots& slots) {
        if (s.parameters.size() != sizeof...(P)) return false;
        return decodeAll(args, s, r, slots, std::index_sequence_for<P...>{});
    }
};

}  // namespace reflect_detail

// Describes a class T for a ReflectRegistry, one line per item, next to its library's
// registration function:
//
//   registry.add(ReflectClassBuilder<Image>("scene.display.Image")
//       .group(kLayoutElements)
//       .extends<Quad>()
//       .constructor<std::shared_ptr<Texture>>()
//       .property("texture", &Image::texture, &Image::setTexture).notNull()
//       .property("smoothing", &Image::smoothing, &Image::setSmoothing)
//       .operation("readjustSize", &Image::readjustSize));
//
// Kinds follow from the C++ types (ReflectCodec.h); a template argument names another
// declared type (`.property<RgbColor>(...)`). Getters and setters are member functions of T
// or of a base, or lambdas taking the object first; constructors are T's own constructors for
// the listed argument types, or factories returning a shared_ptr<T>, whose trailing
// std::optional parameters may be left out. A base or interface named by extends() must be a
// C++ base of T and be registered too (in any order).
template <typename T>
class ReflectClassBuilder {
public:
    explicit ReflectClassBuilder(std::string fullName) : class_(std::move(fullName), typeid(T)) {}

    // Creatable by name in this group (the class is only described otherwise).
    ReflectClassBuilder& group(ReflectGroup g) {
        class_.addGroup(g);
        return *this;
    }
    // An interface: a kind to test for and a table to inherit, never constructed.
    ReflectClassBuilder& interface() {
        class_.markInterface();
        return *this;
    }
    template <typename B>
    ReflectClassBuilder& extends() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "a base is a C++ base of the class");
        ReflectClass::Base base{typeid(B), +[](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); },
                                nullptr};
        if constexpr (std::is_polymorphic_v<B>)
            base.downcast = +[](void* p) -> void* { return dynamic_cast<T*>(static_cast<B*>(p)); };
        class_.addBase(base);
        return *this;
    }

    // Kind tests do not take this class for the base B (a registered ancestor), although it
    // inherits B's table: an image is drawn as a textured quad, but "a quad" means a plain
    // rectangle of colour to the code that tests for one.
    template <typename B>
    ReflectClassBuilder& notKindOf() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "only an ancestor can be left out");
        class_.addKindExclusion(typeid(B));
        return *this;
    }

    template <typename... A>
    ReflectClassBuilder& constructor() {
        static_assert(std::is_constructible_v<T, A...>, "the class has a constructor for these arguments");
        return constructor([](A... args) { return std::make_shared<T>(std::move(args)...); });
    }
    template <typename F>
    ReflectClassBuilder& constructor(F factory) {
        using Sig = reflect_detail::Signature<typename reflect_detail::CallableTraits<F>::Params>;
        ReflectConstructor c;
        c.signature = Sig::make();
        c.make = [factory](std::span<const Value> args, const ReflectSignature& s, const ReflectRegistry& r,
                           std::shared_ptr<void>& out) {
            typename Sig::Slots slots;
            if (!Sig::decode(args, s, r, slots)) return false;
            std::shared_ptr<T> made = std::apply([&](auto&... slot) { return factory(std::move(*slot)...); }, slots);
            if (!made) throw Error("The constructor gave no object", 0, "ArgumentError");
            out = std::move(made);
            return true;
        };
        class_.addConstructor(std::move(c));
        return *this;
    }

    // A readable and writable property.
    template <typename Declared = void, typename G, typename S>
    ReflectClassBuilder& property(std::string name, G getter, S setter) {
        using D = DeclaredOf<Declared, G>;
        ReflectProperty p = describe<D>(std::move(name));
        p.get = makeGetter<D>(getter);
        p.set = makeSetter<D>(setter);
        class_.addProperty(std::move(p));
        return *this;
    }
    template <typename Declared = void, typename G>
    ReflectClassBuilder& readOnly(std::string name, G getter) {
        using D = DeclaredOf<Declared, G>;
        ReflectProperty p = describe<D>(std::move(name));
        p.get = makeGetter<D>(getter);
        class_.addProperty(std::move(p));
        return *this;
    }
    template <typename Declared, typename S>
    ReflectClassBuilder& writeOnly(std::string name, S setter) {
        ReflectProperty p = describe<Declared>(std::move(name));
        p.set = makeSetter<Declared>(setter);
        class_.addProperty(std::move(p));
        return *this;
    }
    // A data member of T (or of a base), read and written directly.
    template <typename Declared = void, typename M, typename C>
    ReflectClassBuilder& field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to the class or a base of it");
        return property<Declared>(
            std::move(name), [member](const T& o) -> const M& { return o.*member; },
            [member](T& o, M v) { o.*member = std::move(v); });
    }
    // The last property refuses null (an image always shows a texture).
    ReflectClassBuilder& notNull() {
        class_.lastProperty().type.nullable = false;
        return *this;
    }

    // A callable operation: a member function of T (or of a base), or a lambda taking the object
    // first. Several forms of one name may be declared; a call takes the first that fits.
    template <typename F>
    ReflectClassBuilder& operation(std::string name, F function) {
        using Params = reflect_detail::OperationParams<F>;
        using Sig = reflect_detail::Signature<Params>;
        using R = std::remove_cvref_t<typename reflect_detail::CallableTraits<F>::Result>;
        ReflectOperation op;
        op.name = std::move(name);
        op.signature = Sig::make();
        op.invoke = [function](void* self, std::span<const Value> args, const ReflectSignature& s,
                               const ReflectRegistry& r, Value& result) {
            typename Sig::Slots slots;
            if (!Sig::decode(args, s, r, slots)) return false;
            T& object = *static_cast<T*>(self);
            if constexpr (std::is_void_v<R>) {
                std::apply([&](auto&... slot) { std::invoke(function, object, std::move(*slot)...); }, slots);
                result = Value();
            } else {
                R out = std::apply([&](auto&... slot) { return std::invoke(function, object, std::move(*slot)...); },
                                   slots);
                result = ReflectCodec<R>::to(out, ReflectCodec<R>::type(), r);
            }
            return true;
        };
        class_.addOperation(std::move(op));
        return *this;
    }

    ReflectClass build() { return std::move(class_); }

private:
    template <typename Declared, typename G>
    using DeclaredOf = std::conditional_t<std::is_void_v<Declared>,
                                          std::remove_cvref_t<std::invoke_result_t<G, const T&>>, Declared>;

    template <typename D>
    static ReflectProperty describe(std::string name) {
        ReflectProperty p;
        p.name = std::move(name);
        p.type = ReflectCodec<D>::type();
        return p;
    }
    template <typename D, typename G>
    static ReflectProperty::Getter makeGetter(G getter) {
        return [getter](const void* self, const ReflectType& t, const ReflectRegistry& r) {
            return ReflectCodec<D>::to(D(std::invoke(getter, *static_cast<const T*>(self))), t, r);
        };
    }
    template <typename D, typename S>
    static ReflectProperty::Setter makeSetter(S setter) {
        return [setter](void* self, const Value& v, const ReflectType& t, const ReflectRegistry& r) {
            D d{};
            if (!ReflectCodec<D>::from(v, t, r, d)) return false;
            std::invoke(setter, *static_cast<T*>(self), std::move(d));
            return true;
        };
    }

    ReflectClass class_;
};

}  // namespace lumi
