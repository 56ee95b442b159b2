#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image/ImageCodec.h"
#include "platform/texture/PixelBuffer.h"

namespace lumi::testing {

struct PixelDifference {
    double meanChannelDelta = 0;
    double shareOff = 0;  // share of pixels with a channel more than `tolerance` off
};

inline PixelDifference comparePixels(const PixelBuffer& a, const PixelBuffer& b, int tolerance = 16) {
    PixelDifference d;
    if (a.width() != b.width() || a.height() != b.height() || a.empty()) return {255, 1};
    long total = 0, off = 0;
    for (std::size_t i = 0; i < a.bytes().size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 4; ++c) {
            int delta = std::abs(int(a.bytes()[i + c]) - int(b.bytes()[i + c]));
            total += delta;
            worst = std::max(worst, delta);
        }
        if (worst > tolerance) ++off;
    }
    d.meanChannelDelta = double(total) / double(a.bytes().size());
    d.shareOff = double(off) / double(a.bytes().size() / 4);
    return d;
}

// Writes the picture as a PNG, as a test artifact to look at after the run.
inline void keepPicture(const PixelBuffer& frame, const std::string& path) {
    const auto png = ImageCodec::encodePng(frame);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// Compares pixels with a committed PNG under tests/<relative>. With LUMI_UPDATE_GOLDEN=1 the
// PNG is rewritten instead (look at it before committing it) and the test is skipped.
inline void expectMatchesGolden(const PixelBuffer& frame, const std::string& relative, double maxMean = 0.5,
                                double maxShareOff = 0.002) {
    const std::string path = std::string(LUMI_SOURCE_DIR) + "/tests/" + relative;
    if (std::getenv("LUMI_UPDATE_GOLDEN")) {
        auto png = ImageCodec::encodePng(frame);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
        GTEST_SKIP() << "golden image rewritten: " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no golden image at " << path;
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto golden = ImageCodec::decode(bytes);
    ASSERT_TRUE(golden.ok()) << golden.error;
    ASSERT_EQ(golden.value->width(), frame.width());
    ASSERT_EQ(golden.value->height(), frame.height());
    PixelDifference d = comparePixels(frame, *golden.value);
    EXPECT_LT(d.meanChannelDelta, maxMean) << relative;
    EXPECT_LT(d.shareOff, maxShareOff) << relative;
}

}  // namespace lumi::testing
