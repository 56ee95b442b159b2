/*
 * Turns a request's status into a short fixed phrase for messages; the strings are literals, so
 * callers need not free or copy them.
 */
#include "platform/reflect/ReflectResult.h"

namespace lumi {

const char* reflectStatusName(ReflectStatus status) {
    switch (status) {
        case ReflectStatus::Ok: return "ok";
        case ReflectStatus::NoSuchClass: return "no such class";
        case ReflectStatus::CannotConstruct: return "cannot construct with these arguments";
        case ReflectStatus::NotAnInstance: return "not an object of a registered class";
        case ReflectStatus::NoSuchProperty: return "no such property";
        case ReflectStatus::NotWritable: return "read-only property";
        case ReflectStatus::NotReadable: return "write-only property";
        case ReflectStatus::CannotConvert: return "cannot convert";
        case ReflectStatus::NoSuchOperation: return "no such operation";
        case ReflectStatus::WrongArguments: return "wrong arguments";
        case ReflectStatus::Failed: return "failed";
    }
    // Reached only when status holds a value outside the enumerators, as a cast can give. With no
    // default in the switch, compilers can warn when a new status has no case.
    return "failed";
}

}  // namespace lumi
