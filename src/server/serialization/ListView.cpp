/*
 * Gives arrays and typed vectors one index interface over their own storage, so writes reach the
 * list the value refers to. of() sets one of the two pointers; the other methods test array_ and
 * otherwise dereference vector_, so a view has to come from of().
 */
#include "server/serialization/ListView.h"

#include "core/record/Coercion.h"
#include "platform/error/Error.h"

namespace lumi {

std::optional<ListView> ListView::of(const Value& v) {
    ListView view;
    if ((view.array_ = v.asArray())) return view;
    if ((view.vector_ = v.asVector())) return view;
    return std::nullopt;
}

std::size_t ListView::size() const { return array_ ? array_->size() : vector_->size(); }

Value ListView::get(std::size_t index) const { return array_ ? array_->at(index) : vector_->at(index); }

void ListView::set(std::size_t index, const Value& v) {
    // Index 5 on a list of length 2 first grows it to 6; on a fixed vector resize throws here,
    // before anything is written.
    if (index >= size()) resize(index + 1);
    if (array_) {
        array_->dense[index] = v;
        return;
    }
    switch (vector_->elementType()) {
        case TypedVector::ElementType::Int: vector_->ints()[index] = Coercion::toInt32(v); return;
        case TypedVector::ElementType::Uint: vector_->uints()[index] = Coercion::toUint32(v); return;
        case TypedVector::ElementType::Double: vector_->doubles()[index] = Coercion::toNumber(v); return;
        // Undefined is stored as null, the same filler resize uses for objects; an array keeps
        // undefined as given.
        case TypedVector::ElementType::Object: vector_->objects()[index] = v.isUndefined() ? Value::null() : v; return;
    }
}

void ListView::resize(std::size_t length) {
    if (array_) {
        array_->dense.resize(length, Value::null());
        return;
    }
    // Tested before the fixed flag, so asking a fixed vector for its present length succeeds.
    if (length == vector_->size()) return;
    if (vector_->fixed) throw Error("Cannot change the length of a fixed typed list", 0, "RangeError");
    switch (vector_->elementType()) {
        case TypedVector::ElementType::Int: vector_->ints().resize(length); return;
        case TypedVector::ElementType::Uint: vector_->uints().resize(length); return;
        case TypedVector::ElementType::Double: vector_->doubles().resize(length); return;
        case TypedVector::ElementType::Object: vector_->objects().resize(length, Value::null()); return;
    }
}

}  // namespace lumi
