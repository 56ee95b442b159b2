#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/value/ByteArray.h"

namespace pugi {
class xml_document;
}

namespace lumi {

class PixelBuffer;

// What a finished loader holds: bytes, text, an XML document, decoded pixels, a queue's list
// of its children's contents, or a kind another library adds (a sound); empty before
// completion and after close().
class LoaderContent {
public:
    LoaderContent() = default;
    template <typename T>
    explicit LoaderContent(T value) : value_(std::move(value)) {}

    bool empty() const { return !value_.has_value(); }

    template <typename T>
    const T* as() const {
        return std::any_cast<T>(&value_);
    }
    std::shared_ptr<const ByteArray> bytes() const { return get<std::shared_ptr<const ByteArray>>(); }
    const std::string* text() const { return as<std::string>(); }
    std::shared_ptr<const pugi::xml_document> xml() const { return get<std::shared_ptr<const pugi::xml_document>>(); }
    std::shared_ptr<const PixelBuffer> image() const { return get<std::shared_ptr<const PixelBuffer>>(); }
    const std::vector<LoaderContent>* list() const { return as<std::vector<LoaderContent>>(); }

private:
    template <typename T>
    T get() const {
        const T* p = as<T>();
        return p ? *p : T();
    }
    std::any value_;
};

}  // namespace lumi
