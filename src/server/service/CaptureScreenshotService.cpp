/*
 * Posts the PNG bytes as one byte array value and keeps the answer's capture id as text.
 */
#include "server/service/CaptureScreenshotService.h"

#include "core/record/Coercion.h"
#include "platform/value/ByteArray.h"

namespace lumi {

void CaptureScreenshotService::uploadScreenshot(std::vector<uint8_t> pngBytes) {
    requestURL(SCREENSHOT_REQUEST, Value(ByteArray::make(std::move(pngBytes))));
}

void CaptureScreenshotService::handleLoadComplete(const Value& decoded) {
    const Value& id = decoded["captureId"];
    // A missing id keeps the earlier one.
    if (!id.isNullish()) screenshotId_ = Coercion::toText(id);
}

}  // namespace lumi
