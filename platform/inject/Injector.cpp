/*
 * Answers a request by walking from the injector asked up through its parents to the first binding
 * for the key, then producing the object as that binding's kind demands. Production re-enters
 * resolve for aliases and through the injection points of what it makes, so one depth count,
 * shared by all injectors, bounds the nesting.
 */
#include "platform/inject/Injector.h"

#include "platform/error/Error.h"

namespace lumi {
namespace {

// Nesting of creations and alias hops within one request. A mapping that needs itself through
// new instances or aliases would otherwise recurse until the stack runs out.
constexpr int kMaxDepth = 64;
int depth = 0;

struct DepthGuard {
    explicit DepthGuard(std::type_index type) {
        if (++depth > kMaxDepth) {
            // A constructor that throws gets no destructor call, so the count is undone here.
            --depth;
            throw Error(std::string("Injection cycle while creating ") + type.name(), 0, "InjectionError");
        }
    }
    ~DepthGuard() { --depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

}  // namespace

void Injector::setBinding(std::type_index type, std::string name, std::shared_ptr<Binding> binding) {
    bindings_.insert_or_assign(Key{type, std::move(name)}, std::move(binding));
}

std::shared_ptr<Injector::Binding> Injector::findOwn(std::type_index type, std::string_view name) const {
    auto it = bindings_.find(KeyView{type, name});
    return it == bindings_.end() ? nullptr : it->second;
}

bool Injector::eraseOwn(std::type_index type, std::string_view name) {
    auto it = bindings_.find(KeyView{type, name});
    if (it == bindings_.end()) return false;
    bindings_.erase(it);
    return true;
}

Injector::Erased Injector::resolve(std::type_index type, std::string_view name) {
    for (Injector* in = this; in; in = in->parent_.get()) {
        // The injector that owns the binding produces it: a singleton mapped in a parent is
        // injected from the parent's mappings even when a child was asked. The local pointer keeps
        // the binding alive if its construction remaps the key.
        if (std::shared_ptr<Binding> b = in->findOwn(type, name)) return in->produce(b, type, name);
    }
    return nullptr;
}

Injector::Erased Injector::produce(const std::shared_ptr<Binding>& b, std::type_index type, std::string_view name) {
    switch (b->kind) {
        case Kind::Instance:
            return b->instance;
        case Kind::Singleton: {
            if (b->instance) return b->instance;
            if (b->constructing) {
                throw Error(std::string("Injection cycle: the single instance of ") + type.name() +
                                " is needed to construct itself",
                            0, "InjectionError");
            }
            DepthGuard guard(type);
            b->constructing = true;
            try {
                // Published before its injections, so that objects it pulls in can have it.
                Erased made = b->make(*this, [&b](const Erased& obj) {
                    // With the flag cleared, a request made during injection gets the published
                    // instance instead of the cycle error.
                    b->constructing = false;
                    b->instance = obj;
                });
                b->constructing = false;
                b->instance = made;
            } catch (...) {
                b->constructing = false;
                // Withdraws an object whose injection failed after publishing, so the next request
                // builds a new one.
                b->instance = nullptr;
                throw;
            }
            return b->instance;
        }
        case Kind::Type: {
            DepthGuard guard(type);
            return b->make(*this, [](const Erased&) {});
        }
        case Kind::Alias: {
            DepthGuard guard(type);
            // The target is looked up from the alias's own injector upwards. Two aliases naming
            // each other nest 64 deep, and the 65th hop throws.
            Erased target = resolve(b->aliasOf, name);
            return target ? b->cast(target) : nullptr;
        }
    }
    return nullptr;
}

Value Injector::value(std::string_view name) {
    std::shared_ptr<Value> v = get<Value>(name);
    return v ? *v : Value::null();
}

bool Injector::fill(Value& field, std::string_view name) {
    std::shared_ptr<Value> v = get<Value>(name);
    if (!v) return false;
    field = *v;
    return true;
}

}  // namespace lumi
