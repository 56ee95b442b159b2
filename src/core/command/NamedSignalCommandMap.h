#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/inject/Injector.h"
#include "platform/inject/SignalCommandMap.h"

namespace lumi {

// The composition root's signal-to-command map, which names every signal it creates.
//
// Commands are made in a child of the root's container (each dispatch in a further child that
// holds the dispatched values), but the signals themselves are registered in the root's
// container, so every injection of (signal class, name) anywhere gets the very instance whose
// command runs. A signal bound under a name is given that name; one bound without a name gets
// the empty name.
//
// A command receives the dispatched values as named Values under its signal's value-type
// names ("ActionData", "int", ...) and the whole list as a ValueList.
class NamedSignalCommandMap {
public:
    explicit NamedSignalCommandMap(std::shared_ptr<Injector> rootInjector)
        : root_(std::move(rootInjector)), map_(root_->createChild()) {}

    const std::shared_ptr<Injector>& rootInjector() const { return root_; }
    SignalCommandMap& commandMap() { return map_; }

    // Binds the instance registered for (S, name) in the root container, created with
    // injection and registered there on first use, to Command. Returns the signal.
    template <typename S, typename Command, typename... Guards>
    std::shared_ptr<S> mapSignalClass(const std::string& name = {}) {
        std::shared_ptr<S> signal = instanceFor<S>(name);
        map_.mapSignal<Command, Guards...>(*signal);
        return signal;
    }

    // Binds a given signal, which must live as long as the mapping (or be unmapped).
    template <typename Command, typename... Guards, typename S>
    CommandMapResult mapSignal(S& signal) {
        return map_.mapSignal<Command, Guards...>(signal);
    }

    template <typename Command, typename S>
    bool hasSignalCommand(const S& signal) {
        return map_.hasSignalCommand<Command>(signal);
    }

    template <typename S, typename Command>
    bool unmapSignalClass(const std::string& name = {}) {
        if (!root_->hasMapping<S>(name)) return false;
        std::shared_ptr<S> signal = root_->get<S>(name);
        return signal && map_.unmapSignal<Command>(*signal);
    }

    // The instance registered for (S, name) in the root container, or a new one registered
    // there; either way named `name`.
    template <typename S>
    std::shared_ptr<S> instanceFor(const std::string& name = {}) {
        std::shared_ptr<S> signal = root_->hasMapping<S>(name) ? root_->get<S>(name) : nullptr;
        if (!signal) {
            signal = root_->instantiate<S>();
            root_->mapInstance<S>(signal, name);
        }
        signal->setName(name);
        return signal;
    }

private:
    std::shared_ptr<Injector> root_;
    SignalCommandMap map_;
};

}  // namespace lumi
