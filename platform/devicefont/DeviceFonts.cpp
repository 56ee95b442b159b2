#include "platform/devicefont/DeviceFonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>

namespace lumi {
namespace {

std::string familyFile(std::string_view family) {
    if (family.empty() || family == DeviceTextFormat::DEFAULT_FONT) return "DejaVuSans";
    return std::string(family);
}

bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        }
        i += n;
    }
    return true;
}

}  // namespace

struct DeviceFonts::Face {
    TTF_Font* font = nullptr;
};

std::vector<std::filesystem::path> DeviceFonts::systemFolders() {
    return {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype", "/usr/local/share/fonts"};
}

DeviceFonts::DeviceFonts(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}

DeviceFonts::~DeviceFonts() {
    for (auto& [key, face] : faces_) {
        if (face->font) TTF_CloseFont(face->font);
        delete face;
    }
    if (initialised_) TTF_Quit();
}

std::optional<std::filesystem::path> DeviceFonts::fileFor(std::string_view family, bool bold) const {
    const std::string base = familyFile(family);
    const std::vector<std::string> names = bold ? std::vector<std::string>{base + "-Bold.ttf", base + ".ttf"}
                                                : std::vector<std::string>{base + ".ttf"};
    for (const auto& name : names) {
        for (const auto& folder : folders_) {
            std::error_code ec;
            auto path = folder / name;
            if (std::filesystem::is_regular_file(path, ec)) return path;
        }
    }
    return std::nullopt;
}

DeviceFonts::Face* DeviceFonts::open(const std::filesystem::path& file, int size, std::string& error) {
    auto key = std::make_pair(file.string(), size);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    if (!initialised_) {
        if (TTF_Init() != 0) {
            error = std::string("the TrueType renderer did not start: ") + TTF_GetError();
            return nullptr;
        }
        initialised_ = true;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (!font) {
        error = "cannot open the font " + file.string() + ": " + TTF_GetError();
        return nullptr;
    }
    auto* face = new Face{font};
    faces_.emplace(key, face);
    return face;
}

LoadResult<PixelBuffer> DeviceFonts::rasterize(std::string_view utf8, const DeviceTextFormat& format) {
    if (!(format.size >= 1) || format.size > 4096) {
        return LoadResult<PixelBuffer>::failure("a device text needs a size from 1 to 4096 pixels");
    }
    if (!validUtf8(utf8)) return LoadResult<PixelBuffer>::failure("the text is not UTF-8");
    if (utf8.empty()) return {std::make_shared<PixelBuffer>(), ""};
    const auto file = fileFor(format.font, format.bold);
    if (!file) return LoadResult<PixelBuffer>::failure("no font file for the family \"" + format.font + "\"");
    std::string error;
    Face* face = open(*file, static_cast<int>(std::lround(format.size)), error);
    if (!face) return LoadResult<PixelBuffer>::failure(error);
    const bool embolden = format.bold && file->filename().string().find("-Bold") == std::string::npos;
    TTF_SetFontStyle(face->font, embolden ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);

    const std::string text(utf8);
    const SDL_Color color{static_cast<Uint8>(format.color >> 16), static_cast<Uint8>(format.color >> 8),
                          static_cast<Uint8>(format.color), 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(face->font, text.c_str(), color);
    if (!rendered) return LoadResult<PixelBuffer>::failure(std::string("the text did not render: ") + TTF_GetError());
    SDL_Surface* bgra = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_BGRA32, 0);
    SDL_FreeSurface(rendered);
    if (!bgra) return LoadResult<PixelBuffer>::failure(std::string("the text did not convert: ") + SDL_GetError());

    auto pixels = std::make_shared<PixelBuffer>(bgra->w, bgra->h);
    SDL_LockSurface(bgra);
    for (int y = 0; y < bgra->h; ++y) {
        std::memcpy(pixels->bytes().data() + y * pixels->stride(), static_cast<const uint8_t*>(bgra->pixels) + y * bgra->pitch,
                    pixels->stride());
    }
    SDL_UnlockSurface(bgra);
    SDL_FreeSurface(bgra);
    return {pixels, ""};
}

}  // namespace lumi
