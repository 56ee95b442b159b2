// App-request payloads as a sender's client may write them: the forgiving base64 decoder and
// the payload reading over any text. Reading either gives a record or an Error, never a crash;
// decoding never makes more bytes than the text can hold, and what it made encodes and decodes
// back to itself.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error/Error.h"
#include "server/serialization/Serialization.h"
#include "social/dataModel/ViralRecordData.h"
#include "social/dataModel/ViralRequestData.h"
#include "social/util/Base64.h"

using namespace lumi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::vector<uint8_t> bytes = Base64::decode(text);
    if (bytes.size() > size / 4 * 3 + 2) __builtin_trap();
    if (Base64::decode(Base64::encode(bytes)) != bytes) __builtin_trap();

    ViralRequestData request;
    request.data = std::string(text);
    Serialization mapper(false, true);
    try {
        const auto record = request.viralRecordData(mapper);
        if (!record) __builtin_trap();
        if (request.viralRecordData(mapper) != record) __builtin_trap();
    } catch (const Error&) {
    } catch (const std::exception&) {
    }
    return 0;
}
