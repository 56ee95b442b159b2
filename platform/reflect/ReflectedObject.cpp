/*
 * Keeps what the constructor is given and describes the object through its class alone, so class_
 * must be set before describe() is called.
 */
#include "platform/reflect/ReflectedObject.h"

#include "platform/reflect/ReflectClass.h"

namespace lumi {

ReflectedObject::ReflectedObject(std::shared_ptr<void> object, std::shared_ptr<const ReflectClass> cls,
                                 const void* identity, uint64_t registrySerial)
    : object_(std::move(object)), class_(std::move(cls)), identity_(identity), serial_(registrySerial) {}

std::string ReflectedObject::describe() const { return "[" + class_->name() + "]"; }

}  // namespace lumi
