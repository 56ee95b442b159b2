/*
 * Settles a received body in one of two ways: text_ is set before succeed(), or fail() is called
 * and text_ stays untouched.
 */
#include "platform/loading/TextLoader.h"

#include "platform/files/RelativePath.h"

namespace lumi {

void TextLoader::received(std::vector<uint8_t> body) {
    std::string text(body.begin(), body.end());
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    if (!isValidUtf8(text)) {
        fail(FailureKind::Io, {LoaderError::BAD_TEXT, "the answer of " + url() + " is not UTF-8 text"});
        return;
    }
    text_ = std::move(text);
    succeed();
}

}  // namespace lumi
