#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/value/Value.h"

namespace lumi {

// A list whose elements all have one type: int, uint, double, or objects of a named class.
class TypedVector {
public:
    enum class ElementType { Int, Uint, Double, Object };

    explicit TypedVector(ElementType type = ElementType::Object) : type_(type) { reset(type); }
    static std::shared_ptr<TypedVector> make(ElementType type) {
        return std::make_shared<TypedVector>(type);
    }

    ElementType elementType() const { return type_; }
    std::size_t size() const;
    // Element as a Value (Integer, Double or the object), undefined when out of range.
    Value at(std::size_t index) const;

    std::vector<int32_t>& ints() { return std::get<std::vector<int32_t>>(items_); }
    std::vector<uint32_t>& uints() { return std::get<std::vector<uint32_t>>(items_); }
    std::vector<double>& doubles() { return std::get<std::vector<double>>(items_); }
    std::vector<Value>& objects() { return std::get<std::vector<Value>>(items_); }
    const std::vector<int32_t>& ints() const { return std::get<std::vector<int32_t>>(items_); }
    const std::vector<uint32_t>& uints() const { return std::get<std::vector<uint32_t>>(items_); }
    const std::vector<double>& doubles() const { return std::get<std::vector<double>>(items_); }
    const std::vector<Value>& objects() const { return std::get<std::vector<Value>>(items_); }

    bool fixed = false;
    // Class name of the elements of an object vector ("" or "*" for any).
    std::string objectTypeName;

private:
    void reset(ElementType type);

    ElementType type_;
    std::variant<std::vector<int32_t>, std::vector<uint32_t>, std::vector<double>, std::vector<Value>> items_;
};

}  // namespace lumi
