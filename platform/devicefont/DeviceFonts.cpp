/*
 * Finds font files for named faces, opens them with SDL_ttf, and measures or draws text in them.
 * metrics, measure and render take the same path: open resolves the face to a file and returns a
 * cached font, then applyStyle sets it up for this face. Underline and kerning are not part of the
 * cache key, so the style has to be applied before each use. SDL_ttf is started by the first open,
 * and a failed start is not tried again.
 */
#include "platform/devicefont/DeviceFonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "platform/error/Error.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/trace/DebugTrace.h"

namespace lumi {
namespace {

std::shared_ptr<DeviceFonts>& sharedFonts() {
    static std::shared_ptr<DeviceFonts> fonts;
    return fonts;
}

// File names in order of preference: "DejaVuSans" in bold gives "DejaVuSans-Bold.ttf", then
// "DejaVuSans-Bold.otf".
std::vector<std::string> candidates(const std::string& family, bool bold, bool italic) {
    std::vector<std::string> suffixes;
    if (bold && italic) {
        suffixes = {"-BoldItalic", "-BoldOblique"};
    } else if (bold) {
        suffixes = {"-Bold"};
    } else if (italic) {
        suffixes = {"-Italic", "-Oblique"};
    } else {
        suffixes = {"", "-Regular", "-Roman"};
    }
    std::vector<std::string> names;
    for (const auto& s : suffixes)
        for (const char* ext : {".ttf", ".otf"}) names.push_back(family + s + ext);
    return names;
}

}  // namespace

// An open font with the styles its file lacks, which SDL_ttf has to imitate. The opened_ map owns
// these, and the destructor closes and deletes them.
struct DeviceFonts::Opened {
    TTF_Font* font = nullptr;
    bool synthesizeBold = false;
    bool synthesizeItalic = false;
};

std::vector<std::filesystem::path> DeviceFonts::systemFolders() {
    return {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/open-sans", "/usr/share/fonts/truetype",
            "/usr/share/fonts/opentype", "/usr/local/share/fonts"};
}

std::shared_ptr<DeviceFonts> DeviceFonts::shared() {
    // Made on demand, so after setShared(nullptr) the next call builds a new instance.
    if (!sharedFonts()) sharedFonts() = std::make_shared<DeviceFonts>();
    return sharedFonts();
}

void DeviceFonts::setShared(std::shared_ptr<DeviceFonts> fonts) { sharedFonts() = std::move(fonts); }

DeviceFonts::DeviceFonts(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {
    aliases_[SANS] = "DejaVuSans";
    aliases_["_serif"] = "DejaVuSerif";
    aliases_["_typewriter"] = "DejaVuSansMono";
}

DeviceFonts::~DeviceFonts() {
    // The fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [key, face] : opened_) {
        if (face->font) TTF_CloseFont(face->font);
        delete face;
    }
    if (initialised_) TTF_Quit();
}

void DeviceFonts::report(const std::string& message, bool error) {
    // A reporter replaces both outlets. Without one, each message is traced and only errors also
    // reach UncaughtErrors.
    if (reporter_) {
        reporter_(message, error);
        return;
    }
    DebugTrace::write("Device fonts: " + message);
    if (error) UncaughtErrors::report(std::make_exception_ptr(Error(message, 0, "Error")));
}

void DeviceFonts::registerFace(std::string name, bool bold, bool italic, std::filesystem::path file) {
    // Registering the same name and style again replaces the file.
    faces_[{std::move(name), bold, italic}] = std::move(file);
}

void DeviceFonts::alias(std::string name, std::string family) { aliases_[std::move(name)] = std::move(family); }

void DeviceFonts::setDefaultFont(std::string name) { defaultFont_ = std::move(name); }

bool DeviceFonts::isCondensed(std::string_view name) {
    return name.find("Condensed") != std::string_view::npos || name.find("Narrow") != std::string_view::npos;
}

std::optional<std::filesystem::path> DeviceFonts::fileFor(std::string_view family, bool bold, bool italic) const {
    // The first round looks for the wanted style, the second for the plain file, so a bold request
    // may return a regular font and the caller has to compare. Within a round the name outranks
    // the folder: "-BoldItalic" is sought in all folders before "-BoldOblique".
    for (bool exact : {true, false}) {
        const bool b = exact && bold, i = exact && italic;
        for (const auto& name : candidates(std::string(family), b, i)) {
            for (const auto& folder : folders_) {
                // With an error code, a folder that is missing or cannot be read counts as no
                // match instead of throwing.
                std::error_code ec;
                auto path = folder / name;
                if (std::filesystem::is_regular_file(path, ec)) return path;
            }
        }
    }
    return std::nullopt;
}

// True when the name itself leads to a font, registered in any style or found as a file through
// its aliases. The fallback fonts that resolve would use do not count.
bool DeviceFonts::isKnown(std::string_view name) const {
    for (const auto& [key, file] : faces_)
        if (std::get<0>(key) == name) return true;
    std::string family(name);
    for (int hops = 0; hops < 8; ++hops) {
        auto a = aliases_.find(family);
        if (a == aliases_.end()) break;
        family = a->second;
    }
    return fileFor(family, false).has_value();
}

// Tries the name, then defaultFont_, then SANS. For each, registered faces come before aliases and
// files on disk.
std::optional<DeviceFonts::Resolved> DeviceFonts::resolve(std::string_view name, bool bold, bool italic, bool report) {
    auto fromName = [&](std::string_view n) -> std::optional<Resolved> {
        // The exact style is tried first, then the plain face with the wanted styles marked for
        // imitation. A face registered only in bold does not serve a bold italic request.
        for (bool exact : {true, false}) {
            auto f = faces_.find(std::make_tuple(std::string(n), exact && bold, exact && italic));
            if (f != faces_.end()) return Resolved{f->second, bold && !exact, italic && !exact};
        }
        std::string family(n);
        for (int hops = 0; hops < 8; ++hops) {  // aliases may chain, never for ever
            auto a = aliases_.find(family);
            if (a == aliases_.end()) break;
            family = a->second;
        }
        if (auto exact = fileFor(family, bold, italic)) {
            // fileFor does not say which round matched, so the file name tells: for bold italic,
            // "DejaVuSans.ttf" needs both styles imitated, "DejaVuSans-BoldOblique.ttf" neither.
            const std::string file = exact->filename().string();
            const bool hasBold = file.find("Bold") != std::string::npos;
            const bool hasItalic = file.find("Italic") != std::string::npos || file.find("Oblique") != std::string::npos;
            return Resolved{*exact, bold && !hasBold, italic && !hasItalic};
        }
        return std::nullopt;
    };
    if (auto r = fromName(name)) return r;
    // Each missing name is reported once, however often text is drawn in it.
    if (report && !reported_.count(name)) {
        reported_.emplace(name);
        this->report("no font named \"" + std::string(name).substr(0, 60) + "\"; it draws in " + defaultFont_, false);
    }
    if (name != defaultFont_) {
        if (auto r = fromName(defaultFont_)) return r;
    }
    if (std::string_view(defaultFont_) != SANS) return fromName(SANS);
    return std::nullopt;
}

DeviceFonts::Opened* DeviceFonts::open(const Face& face) {
    if (initFailed_) return nullptr;
    if (!initialised_) {
        if (TTF_Init() != 0) {
            initFailed_ = true;
            report(std::string("the TrueType renderer did not start: ") + TTF_GetError(), true);
            return nullptr;
        }
        initialised_ = true;
    }
    const int size = std::clamp(face.pixelSize, 1, 4096);
    auto r = resolve(face.font, face.bold, face.italic, true);
    for (int attempt = 0; r && attempt < 3; ++attempt) {
        const std::string file = r->file.string();
        // The imitated styles are part of the key because Opened stores them: "X.ttf" and
        // "X.ttf+b" are separate entries for one file, and so is each size.
        auto key = std::make_pair(file + (r->synthesizeBold ? "+b" : "") + (r->synthesizeItalic ? "+i" : ""), size);
        if (auto it = opened_.find(key); it != opened_.end()) return it->second;
        // A file that failed to load is not tried again, so its error is reported only once.
        if (!brokenFiles_.count(file)) {
            if (TTF_Font* font = TTF_OpenFont(file.c_str(), size)) {
                auto* opened = new Opened{font, r->synthesizeBold, r->synthesizeItalic};
                opened_.emplace(key, opened);
                return opened;
            }
            brokenFiles_.insert(file);
            report("the font file " + file + " does not load (" + TTF_GetError() + "); the default font stands in", true);
        }
        // The default font, then the built-in sans, stand in for a broken file.
        const bool atDefault = face.font == defaultFont_;
        r = resolve(attempt == 0 && !atDefault ? defaultFont_ : SANS, face.bold, face.italic, false);
        if (r && brokenFiles_.count(r->file.string())) r.reset();
    }
    return nullptr;
}

namespace {

void applyStyle(TTF_Font* font, bool bold, bool italic, bool underline, bool kerning) {
    int style = TTF_STYLE_NORMAL;
    if (bold) style |= TTF_STYLE_BOLD;
    if (italic) style |= TTF_STYLE_ITALIC;
    if (underline) style |= TTF_STYLE_UNDERLINE;
    // Set only on a difference, since changing the style makes SDL_ttf drop the glyphs it has
    // cached.
    if (TTF_GetFontStyle(font) != style) TTF_SetFontStyle(font, style);
    if (TTF_GetFontKerning(font) != (kerning ? 1 : 0)) TTF_SetFontKerning(font, kerning ? 1 : 0);
}

}  // namespace

DeviceFonts::Metrics DeviceFonts::metrics(const Face& face) {
    Opened* o = open(face);
    // With no usable font the caller gets default metrics, not an error.
    if (!o) return {};
    applyStyle(o->font, o->synthesizeBold, o->synthesizeItalic, face.underline, face.kerning);
    Metrics m;
    m.ascent = TTF_FontAscent(o->font);
    // SDL_ttf counts the descent as negative below the baseline; the sign is turned, so -5 becomes
    // 5.
    m.descent = -TTF_FontDescent(o->font);
    m.height = TTF_FontHeight(o->font);
    m.lineSkip = TTF_FontLineSkip(o->font);
    return m;
}

double DeviceFonts::measure(const Face& face, std::string_view utf8) {
    if (utf8.empty()) return 0;
    Opened* o = open(face);
    if (!o) return 0;
    applyStyle(o->font, o->synthesizeBold, o->synthesizeItalic, face.underline, face.kerning);
    int w = 0, h = 0;
    // A string_view need not end in a null character, which SDL_ttf's C interface requires.
    const std::string text(utf8);
    if (TTF_SizeUTF8(o->font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::optional<PixelBuffer> DeviceFonts::render(const Face& face, std::string_view utf8) {
    if (utf8.empty()) return std::nullopt;
    Opened* o = open(face);
    if (!o) return std::nullopt;
    applyStyle(o->font, o->synthesizeBold, o->synthesizeItalic, face.underline, face.kerning);
    const std::string text(utf8);
    // Drawn in plain white, so the shape of the glyphs is carried by the alpha channel.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(o->font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return std::nullopt;
    SDL_Surface* bgra = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_BGRA32, 0);
    // Freed before the conversion is checked, so that the early return leaks nothing.
    SDL_FreeSurface(rendered);
    if (!bgra) return std::nullopt;
    PixelBuffer pixels(bgra->w, bgra->h);
    SDL_LockSurface(bgra);
    // Copied row by row because SDL may pad its rows, which makes pitch larger than the buffer's
    // stride.
    for (int y = 0; y < bgra->h; ++y) {
        std::memcpy(pixels.bytes().data() + y * pixels.stride(),
                    static_cast<const uint8_t*>(bgra->pixels) + y * bgra->pitch, pixels.stride());
    }
    SDL_UnlockSurface(bgra);
    SDL_FreeSurface(bgra);
    return pixels;
}

}  // namespace lumi
