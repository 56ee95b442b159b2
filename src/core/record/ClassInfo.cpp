/*
 * Answers type questions and makes instances from a class description that describing code has
 * filled in. Superclasses and interfaces are plain pointers, so they must outlive the description,
 * and identity is decided by address, not by name.
 */
#include "core/record/ClassInfo.h"

#include <stdexcept>

#include "platform/error/Error.h"

namespace lumi {

ClassInfo::ClassInfo(std::string fullName, ClassKind kind) : fullName_(std::move(fullName)), kind_(kind) {
    // "dataModel.SlotsWin" gives "SlotsWin"; a name without a dot is kept whole.
    const auto dot = fullName_.rfind('.');
    shortName_ = dot == std::string::npos ? fullName_ : fullName_.substr(dot + 1);
}

// Climbs the superclass chain and searches the interfaces of each level recursively, so an
// interface reached through another interface or a superclass also counts.
bool ClassInfo::isSubtypeOf(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->superclass_) {
        if (c == &other) return true;
        for (const ClassInfo* iface : c->interfaces_)
            if (iface->isSubtypeOf(other)) return true;
    }
    return false;
}

void ClassInfo::addInterface(const ClassInfo& iface) {
    for (const ClassInfo* known : interfaces_)
        if (known == &iface) return;
    interfaces_.push_back(&iface);
}

// The reference points into the field vector, so it must not be kept across another addField().
FieldInfo& ClassInfo::lastField() {
    // Describing code calls field options right after a field; anything else is a slip of the
    // class's author, caught the first time the description is built.
    if (fields_.empty()) throw std::logic_error("field option given before any field of " + fullName_);
    return fields_.back();
}

Value ClassInfo::newInstance() const {
    if (!factory_) {
        throw Error("Cannot create an instance of " + fullName_ +
                        (isInterface() ? ": it is an interface" : ": it has no constructor without arguments"),
                    0, "InstantiationError");
    }
    return factory_();
}

Value ClassInfo::newInstanceFrom(const Value& raw) const {
    if (!valueFactory_) throw Error("Cannot create " + fullName_ + " from a value", 0, "InstantiationError");
    return valueFactory_(raw);
}

}  // namespace lumi
