#pragma once

#include <memory>

#include "platform/inject/Injector.h"

namespace lumi {

// The single instance of T: the one bound, or a new one bound now when nothing binds T yet,
// so that whoever asks later shares it.
template <typename T>
std::shared_ptr<T> singleInstance(Injector& in) {
    if (!in.hasMapping<T>()) in.mapSingleton<T>();
    return in.get<T>();
}

}  // namespace lumi
