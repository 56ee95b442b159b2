#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/value/HostObject.h"

namespace lumi {

class ReflectClass;

// An object of a registered class, carried in a Value (of the Host kind): what `create` gives
// and what `wrap` makes of an object built in code. It holds the object and its class; the
// registry that made it reads and writes it by name.
//
// Two holders of one object are two Values; identity() tells that they hold the same object.
class ReflectedObject final : public HostObject {
public:
    ReflectedObject(std::shared_ptr<void> object, std::shared_ptr<const ReflectClass> cls, const void* identity,
                    uint64_t registrySerial);

    // The object, as the C++ type of its class.
    const std::shared_ptr<void>& object() const { return object_; }
    const ReflectClass& reflectClass() const { return *class_; }
    // The address of the whole object, whatever class it was reached through.
    const void* identity() const { return identity_; }
    uint64_t registrySerial() const { return serial_; }

    // "[scene.display.Image]": the class only, never the contents.
    std::string describe() const override;

private:
    std::shared_ptr<void> object_;
    std::shared_ptr<const ReflectClass> class_;
    const void* identity_;
    uint64_t serial_;
};

}  // namespace lumi
