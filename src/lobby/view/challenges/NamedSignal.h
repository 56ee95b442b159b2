#pragma once

#include <memory>
#include <string_view>

#include "core/signals/BaseSignal.h"
#include "platform/inject/Injector.h"

namespace lumi {

// The named signal as the composition root binds it, under its own class S; else one bound as
// a plain BaseSignal under that name; none when neither is.
template <class S>
std::shared_ptr<BaseSignal> namedSignal(Injector& in, std::string_view name) {
    std::shared_ptr<S> typed;
    if (in.fill(typed, name)) return typed;
    std::shared_ptr<BaseSignal> plain;
    in.fill(plain, name);
    return plain;
}

}  // namespace lumi
