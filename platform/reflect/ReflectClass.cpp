/*
 * Keeps a class description consistent while it is built: a repeated group is ignored, while a
 * repeated property throws.
 */
#include "platform/reflect/ReflectClass.h"

#include "platform/error/Error.h"

namespace lumi {

ReflectClass::ReflectClass(std::string fullName, std::type_index type) : name_(std::move(fullName)), type_(type) {}

std::string_view ReflectClass::shortName() const {
    // The view points into name_, so it must not outlive this object.
    const auto dot = name_.rfind('.');
    return dot == std::string::npos ? std::string_view(name_) : std::string_view(name_).substr(dot + 1);
}

bool ReflectClass::inGroup(ReflectGroup group) const {
    for (const auto& g : groups_)
        if (g == group.id) return true;
    return false;
}

void ReflectClass::addGroup(ReflectGroup group) {
    if (!inGroup(group)) groups_.emplace_back(group.id);
}

// Only the class's own table is searched, so a property of a base may be declared again here.
void ReflectClass::addProperty(ReflectProperty property) {
    for (const auto& p : properties_)
        if (p.name == property.name)
            throw Error("The property " + property.name + " of " + name_ + " is declared twice", 0, "ArgumentError");
    properties_.push_back(std::move(property));
}

ReflectProperty& ReflectClass::lastProperty() {
    if (properties_.empty()) throw Error("An option of a property comes after the property", 0, "ArgumentError");
    // The next addProperty may move the vector's storage, so the reference is for immediate use.
    return properties_.back();
}

}  // namespace lumi
