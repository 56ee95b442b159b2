#pragma once

namespace lumi {

class Injector;

// The base of objects that are injected by their place rather than by how they were made:
// the view map injects display objects of registered types when they are added under the
// context's root, knowing only the registered base. Subclasses override inject to pull in
// what they need (calling the base first) and postConstruct for set-up that needs it.
//
// Plain classes (services, commands) need not derive from this: the injector calls any
// member `inject(Injector&)` and `postConstruct()` it finds.
class Injectable {
public:
    virtual ~Injectable() = default;

    virtual void inject(Injector&) {}
    virtual void postConstruct() {}

    // Whether an injector has filled this object: the view map injects an object once, even
    // when it is added again, and never one that was created with injection.
    bool injected() const { return injected_; }

protected:
    Injectable() = default;
    Injectable(const Injectable&) = default;
    Injectable& operator=(const Injectable&) = default;

private:
    friend class Injector;
    bool injected_ = false;
};

}  // namespace lumi
