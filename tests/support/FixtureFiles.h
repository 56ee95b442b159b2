/*
 * Loads test files from the source tree as bytes, text or textures, so tests do not depend on the
 * working directory. The text and texture helpers both read through readFixture(), so a missing
 * file throws with its name instead of passing as empty data.
 */
#pragma once

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/image/ImageCodec.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"

namespace lumi::testing {

inline std::string fixturePath(const std::string& relative) { return std::string(LUMI_SOURCE_DIR) + "/tests/" + relative; }

inline std::vector<uint8_t> readFixture(const std::string& relative) {
    std::ifstream in(fixturePath(relative), std::ios::binary);
    if (!in) throw std::runtime_error("missing fixture " + relative);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string readFixtureText(const std::string& relative) {
    auto bytes = readFixture(relative);
    return {bytes.begin(), bytes.end()};
}

// A texture holding a decoded fixture image.
inline std::shared_ptr<Texture> fixtureTexture(const std::string& relative, double scale = 1) {
    // An image that cannot be decoded throws with the decoder's message. Otherwise its pixels are
    // uploaded to a root of the same size before the texture is made on it.
    auto decoded = ImageCodec::decode(readFixture(relative));
    if (!decoded.ok()) throw std::runtime_error(decoded.error);
    auto root = std::make_shared<TextureRoot>(decoded.value->width(), decoded.value->height(), scale);
    root->upload(*decoded.value);
    return std::make_shared<Texture>(root);
}

}  // namespace lumi::testing
