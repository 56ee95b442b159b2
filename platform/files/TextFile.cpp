/*
 * Turns file bytes into checked text, removing one leading byte-order mark before the UTF-8 check;
 * a second mark would stay in the text.
 */
#include "platform/files/TextFile.h"

#include "platform/files/RelativePath.h"

namespace lumi {

FileResult<std::string> textFromBytes(const std::vector<uint8_t>& bytes, std::string_view name) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    if (!isValidUtf8(text)) {
        return FileError{FileError::Kind::BadText, std::string(name) + " is not UTF-8 text"};
    }
    return std::string(text);
}

}  // namespace lumi
