/*
 * Parses a received body with pugixml and keeps the document only when the parse succeeds.
 */
#include "platform/loading/XmlLoader.h"

#include <algorithm>
#include <pugixml.hpp>

namespace lumi {

void XmlLoader::received(std::vector<uint8_t> body) {
    auto document = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result result = document->load_buffer(body.data(), body.size());
    if (!result) {
        const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0));
        const std::size_t end = std::min(offset, body.size());
        const int line = 1 + static_cast<int>(std::count(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
        fail(FailureKind::Io, {LoaderError::PARSE_FAILED, "line " + std::to_string(line) + ": " + result.description(), line});
        return;
    }
    document_ = std::move(document);
    succeed();
}

}  // namespace lumi
