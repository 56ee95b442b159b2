#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace lumi {

struct FileError {
    enum class Kind {
        NotFound,  // no such file
        BadName,   // a name that would leave its folder, or is not a file name at all
        BadText,   // the file is not UTF-8 text
        Io,        // the system refused: permissions, a full disk, a folder in the way
    };
    Kind kind = Kind::Io;
    std::string message;
};

// The value of a file operation, or why there is none. Reading value() of a failed result
// is a programming error and throws std::logic_error.
template <typename T = std::monostate>
class FileResult {
public:
    FileResult(T value) : data_(std::move(value)) {}
    FileResult(FileError error) : data_(std::move(error)) {}

    bool ok() const { return data_.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& value() const {
        if (!ok()) throw std::logic_error("no value: " + error().message);
        return std::get<0>(data_);
    }
    T& value() {
        if (!ok()) throw std::logic_error("no value: " + error().message);
        return std::get<0>(data_);
    }
    const FileError& error() const { return std::get<1>(data_); }

private:
    std::variant<T, FileError> data_;
};

}  // namespace lumi
