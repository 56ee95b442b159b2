// Writes the committed image, atlas and font fixtures. Usage: fixturegen REPOSITORY_ROOT
#include <webp/encode.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PixelFont.h"
#include "platform/image/ImageCodec.h"
#include "platform/texture/PixelBuffer.h"

using namespace lumi;
namespace fs = std::filesystem;

namespace {

// Makes the missing parent directories first, since opening an ofstream does not; a file already
// there is replaced.
void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::printf("wrote %s (%zu bytes)\n", path.string().c_str(), bytes.size());
}

void writeText(const fs::path& path, const std::string& text) { writeFile(path, {text.begin(), text.end()}); }

// Turns an empty encoder result into an exception, which main reports before exiting with 1.
std::vector<uint8_t> png(const PixelBuffer& p) {
    std::string error;
    auto bytes = ImageCodec::encodePng(p, &error);
    if (bytes.empty()) throw std::runtime_error(error);
    return bytes;
}

// The image-decoder fixtures: exact colours (PNG, lossless WebP) and a lossy JPEG.
void images(const fs::path& dir) {
    PixelBuffer tiles(4, 2);
    const uint32_t colours[8] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF,
                                 0x00000000, 0x80808080, 0xFF000000, 0xFFFFFF00};
    // Fills row by row, four to a row: i = 5 lands at column 1, row 1, with the half-transparent
    // 0x80808080.
    for (int i = 0; i < 8; ++i) tiles.setPixel(i % 4, i / 4, colours[i]);
    // Kept in a variable because its first 45 bytes also become truncated.png; the signature and
    // the IHDR chunk take 33 of those.
    auto tilesPng = png(tiles);
    writeFile(dir / "tiles.png", tilesPng);

    uint8_t* webp = nullptr;
    // 0xAARRGGBB words lie in little-endian memory as B, G, R, A, the order this encoder reads. It
    // allocates the output, so the bytes are copied into a vector before WebPFree releases them.
    size_t size = WebPEncodeLosslessBGRA(tiles.bytes().data(), tiles.width(), tiles.height(),
                                         static_cast<int>(tiles.stride()), &webp);
    writeFile(dir / "tiles.webp", std::vector<uint8_t>(webp, webp + size));
    WebPFree(webp);

    PixelBuffer halves(16, 8, 0xFFFF0000);
    halves.fillRect(8, 0, 8, 8, 0xFF0000FF);
    writeFile(dir / "halves.jpg", ImageCodec::encodeJpeg(halves, 95));

    // A PNG cut off in the middle of its pixel data.
    writeFile(dir / "truncated.png", std::vector<uint8_t>(tilesPng.begin(), tilesPng.begin() + 45));
}

struct GlyphBox {
    int id, x, y, w, h, xoffset, yoffset, xadvance;
};

// A 2x-scaled pixel font: 10 x 14 glyphs in 12 x 16 cells, 16 to a row.
void font(const fs::path& dir) {
    const auto& glyphs = fixtures::pixelGlyphs();
    constexpr int cellW = 12, cellH = 16, perRow = 16, dot = 2;
    // Rounds up, so a partly filled last row gets its space: 17 glyphs give (17 + 15) / 16 = 2
    // rows.
    int rows = static_cast<int>((glyphs.size() + perRow - 1) / perRow);
    // Transparent white, so ink and background differ in alpha alone.
    PixelBuffer sheet(cellW * perRow, cellH * rows, 0x00FFFFFF);
    std::vector<GlyphBox> boxes;
    // The space has no pixels and only advances by 8; both descriptors are written from boxes, so
    // it must be listed here.
    boxes.push_back({' ', 0, 0, 0, 0, 0, 0, 8});
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // The + 1 centres a 10 x 14 glyph in its 12 x 16 cell, leaving an empty pixel on every
        // side. Glyph 17 goes to column 1, row 1, at (13, 17).
        int gx = static_cast<int>(i % perRow) * cellW + 1, gy = static_cast<int>(i / perRow) * cellH + 1;
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 5; ++c)
                if (glyphs[i].rows[r][c] == '#') sheet.fillRect(gx + c * dot, gy + r * dot, dot, dot, 0xFFFFFFFF);
        // Offset 2 plus height 14 reaches the base of 16 declared below, and an advance of 12
        // leaves a 2-pixel gap. The cast keeps the id from going negative where char is signed.
        boxes.push_back({static_cast<unsigned char>(glyphs[i].character), gx, gy, 10, 14, 0, 2, 12});
    }
    struct Pair {
        char a, b;
        int amount;
    };
    // Negative amounts draw a pair together: V after A starts 12 - 2 = 10 pixels on instead of 12.
    const Pair kernings[] = {{'A', 'V', -2}, {'V', 'A', -2}, {'L', 'T', -3}, {'T', 'A', -1}};
    writeFile(dir / "pixel_font.png", png(sheet));

    std::ostringstream xml;
    xml << "<?xml version=\"1.0\"?>\n<font>\n"
        << "  <info face=\"PixelFont\" size=\"14\" bold=\"0\" italic=\"0\"/>\n"
        << "  <common lineHeight=\"18\" base=\"16\" scaleW=\"" << sheet.width() << "\" scaleH=\"" << sheet.height()
        << "\" pages=\"1\"/>\n  <pages>\n    <page id=\"0\" file=\"pixel_font.png\"/>\n  </pages>\n"
        << "  <chars count=\"" << boxes.size() << "\">\n";
    for (const auto& b : boxes) {
        xml << "    <char id=\"" << b.id << "\" x=\"" << b.x << "\" y=\"" << b.y << "\" width=\"" << b.w
            << "\" height=\"" << b.h << "\" xoffset=\"" << b.xoffset << "\" yoffset=\"" << b.yoffset
            << "\" xadvance=\"" << b.xadvance << "\" page=\"0\" chnl=\"15\"/>\n";
    }
    xml << "  </chars>\n  <kernings count=\"" << std::size(kernings) << "\">\n";
    for (const auto& k : kernings) {
        xml << "    <kerning first=\"" << int(k.a) << "\" second=\"" << int(k.b) << "\" amount=\"" << k.amount
            << "\"/>\n";
    }
    xml << "  </kernings>\n</font>\n";
    writeText(dir / "pixel_font.xml", xml.str());

    // Glyphs and kernings come from the same arrays as the XML, but size, line height and base are
    // literals in both formats and must change together.
    std::ostringstream json;
    json << "{\n  \"info\": {\"face\": \"PixelFont\", \"size\": 14},\n"
         << "  \"common\": {\"lineHeight\": 18, \"base\": 16, \"scaleW\": " << sheet.width()
         << ", \"scaleH\": " << sheet.height() << "},\n"
         << "  \"pages\": [\"pixel_font.png\"],\n  \"chars\": [\n";
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const auto& b = boxes[i];
        json << "    {\"id\": " << b.id << ", \"x\": " << b.x << ", \"y\": " << b.y << ", \"width\": " << b.w
             << ", \"height\": " << b.h << ", \"xoffset\": " << b.xoffset << ", \"yoffset\": " << b.yoffset
             << ", \"xadvance\": " << b.xadvance << "}" << (i + 1 < boxes.size() ? "," : "") << "\n";
    }
    json << "  ],\n  \"kernings\": [\n";
    for (std::size_t i = 0; i < std::size(kernings); ++i) {
        json << "    {\"first\": " << int(kernings[i].a) << ", \"second\": " << int(kernings[i].b)
             << ", \"amount\": " << kernings[i].amount << "}" << (i + 1 < std::size(kernings) ? "," : "") << "\n";
    }
    json << "  ]\n}\n";
    writeText(dir / "pixel_font.json", json.str());
}

// Tests pixel centres, hence the + 0.5. With cx = 9 and r = 8 the loop tries x = 1 to 17 but
// paints 1 to 16, as 17.5 is 8.5 from the centre.
void disc(PixelBuffer& p, double cx, double cy, double r, uint32_t argb) {
    for (int y = static_cast<int>(cy - r); y <= cy + r; ++y)
        for (int x = static_cast<int>(cx - r); x <= cx + r; ++x)
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r) p.setPixel(x, y, argb);
}

// The limit c - 1 leaves a clear border inside the square: for size 16 it is 7, so x = 0, whose
// centre is 7.5 away, stays unpainted.
void diamond(PixelBuffer& p, int x0, int y0, int size, uint32_t argb) {
    double c = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (std::abs(x + 0.5 - c) + std::abs(y + 0.5 - c) <= c - 1) p.setPixel(x0 + x, y0 + y, argb);
}

// A 64 x 64 atlas of slot symbols: a plain region, a trimmed one, a rotated one, two
// animation frames and a nine-slice panel.
void atlas(const fs::path& dir) {
    PixelBuffer sheet(64, 64, 0x00000000);
    disc(sheet, 9, 14, 8, 0xFFD01020);  // cherry
    disc(sheet, 17, 16, 6, 0xFFE02030);
    sheet.fillRect(12, 2, 2, 6, 0xFF20A030);
    // bell, trimmed to 20 x 22 at (24, 0)
    for (int y = 0; y < 22; ++y) {
        // Integer division widens the bell from half = 3 at y = 0 to 10 at y = 21, so the last row
        // covers x = 24 to 43, the region's full 20 pixels.
        int half = 3 + y * 7 / 21;
        sheet.fillRect(34 - half, y, half * 2, 1, y > 18 ? 0xFFB08000 : 0xFFFFD020);
    }
    // bar: 24 x 16 picture stored turned clockwise in the 16 x 24 region at (48, 0)
    for (int cy = 0; cy < 16; ++cy) {
        for (int cx = 0; cx < 24; ++cx) {
            uint32_t c = cy < 4 ? 0xFFFFFFFF : (cx < 2 || cx > 21 || cy > 13) ? 0xFF102060 : 0xFF3060E0;
            // Picture point (0, 0) goes to the sheet's (63, 0) and (23, 15) to (48, 23): the top
            // row becomes the right-hand column.
            sheet.setPixel(48 + 15 - cy, cx, c);
        }
    }
    diamond(sheet, 0, 24, 16, 0xFF20C060);   // gem_0
    diamond(sheet, 16, 24, 16, 0xFF20C0E0);  // gem_1
    // panel: 24 x 24 at (32, 32), a 6-pixel frame around a light centre
    sheet.fillRect(32, 32, 24, 24, 0xFF203060);
    // Starts 6 pixels in, matching the 6, 6, 12, 12 grid that DemoScene sets on this region.
    sheet.fillRect(38, 38, 12, 12, 0xFFC0D0F0);
    writeFile(dir / "symbols.png", png(sheet));

    // w and h measure the area in the sheet, so the rotated bar has 16 x 24 although its picture
    // is 24 x 16. fx to fh are written only when trimmed is set.
    struct R {
        const char* name;
        int x, y, w, h;
        bool trimmed;
        int fx, fy, fw, fh;
        bool rotated;
    };
    // DemoScene looks regions up by these names. The bell's 20 x 22 area in a 24 x 24 frame leaves
    // 4 columns and 2 rows, and its frame offsets 2 and 1 split them evenly.
    const R regions[] = {
        {"cherry", 0, 0, 24, 24, false, 0, 0, 0, 0, false}, {"bell", 24, 0, 20, 22, true, 2, 1, 24, 24, false},
        {"bar", 48, 0, 16, 24, false, 0, 0, 0, 0, true},    {"gem_0", 0, 24, 16, 16, false, 0, 0, 0, 0, false},
        {"gem_1", 16, 24, 16, 16, false, 0, 0, 0, 0, false}, {"panel", 32, 32, 24, 24, false, 0, 0, 0, 0, false},
    };
    std::ostringstream xml, json;
    xml << "<?xml version=\"1.0\"?>\n<atlas image=\"symbols.png\" scale=\"1\">\n";
    json << "{\n  \"image\": \"symbols.png\",\n  \"scale\": 1,\n  \"regions\": [\n";
    for (std::size_t i = 0; i < std::size(regions); ++i) {
        const R& r = regions[i];
        xml << "  <region name=\"" << r.name << "\" x=\"" << r.x << "\" y=\"" << r.y << "\" width=\"" << r.w
            << "\" height=\"" << r.h << "\"";
        json << "    {\"name\": \"" << r.name << "\", \"x\": " << r.x << ", \"y\": " << r.y << ", \"width\": " << r.w
             << ", \"height\": " << r.h;
        if (r.trimmed) {
            xml << " frameX=\"" << r.fx << "\" frameY=\"" << r.fy << "\" frameWidth=\"" << r.fw << "\" frameHeight=\""
                << r.fh << "\"";
            json << ", \"frameX\": " << r.fx << ", \"frameY\": " << r.fy << ", \"frameWidth\": " << r.fw
                 << ", \"frameHeight\": " << r.fh;
        }
        if (r.rotated) {
            xml << " rotated=\"true\"";
            json << ", \"rotated\": true";
        }
        xml << "/>\n";
        json << "}" << (i + 1 < std::size(regions) ? "," : "") << "\n";
    }
    xml << "</atlas>\n";
    json << "  ]\n}\n";
    writeText(dir / "symbols.xml", xml.str());
    writeText(dir / "symbols.json", json.str());
}

}  // namespace

// Exits with 2 for a wrong argument count and 1 for an exception; files written before the
// exception stay on disk.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fixturegen REPOSITORY_ROOT\n");
        return 2;
    }
    fs::path root = argv[1];
    try {
        images(root / "tests/platform/image/fixtures");
        font(root / "tests/platform/texture/fixtures");
        atlas(root / "tests/platform/texture/fixtures");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fixturegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
