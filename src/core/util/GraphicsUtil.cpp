/*
 * Resamples bitmaps within a size limit, and turns an exhausted-resource error into a log line, a
 * statistic and a rethrow.
 */
#include "core/util/GraphicsUtil.h"

#include <cmath>

#include "core/controller/IStatsController.h"
#include "core/model/ConsoleModel.h"

namespace lumi {

PixelBuffer GraphicsUtil::resampleBitmapData(const PixelBuffer& source, double factor) {
    // The negated comparison also catches NaN.
    if (!(factor > 0) || !std::isfinite(factor)) return {};
    const double width = std::floor(source.width() * factor);
    const double height = std::floor(source.height() * factor);
    // Checked before the casts, so an oversized double never reaches int. At 0.65, 1000 x 333
    // becomes 650 x 216.
    if (width > MAX_RESAMPLED_SIDE || height > MAX_RESAMPLED_SIDE) return {};
    PixelBuffer out(static_cast<int>(width), static_cast<int>(height), 0x00000000);
    out.drawScaled(source, factor, factor);
    return out;
}

void GraphicsUtil::lowMemoryCheck(const Error& error) {
    if (error.errorId() != 3691 || useDownsample()) return;
    // The console and the statistics are each optional; the throw below happens without them.
    if (auto* console = ConsoleModel::instance()) console->logError("Low memory occured, downsampling device : " + deviceString());
    if (auto* stats = IStatsController::instance()) stats->event(Counter("LowMemory", "UseDownsample", "device", deviceString()));
    throw error;
}

}  // namespace lumi
